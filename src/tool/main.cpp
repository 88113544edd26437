#include "tool/DumpCommand.h"
#include "tool/FetchCommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kHelp[] =
    "usage: crvtool COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  dump FILE.stk   Print what Corvane reads from a price history file: the symbol,\n"
    "                  the column flags (hasDate ... hasVolumeData), the record count,\n"
    "                  then one CSV line per record, newest first: index, month, day,\n"
    "                  year, open, high, low, close, volume, adjClose, adjRatio and the\n"
    "                  adjusted prices GetClose, GetOpen, GetHigh, GetLow (doubles with\n"
    "                  17 significant digits). Exits 1 when the file could not be read.\n"
    "  fetch [--service URL] SYMBOL...\n"
    "                  Download the daily history of each symbol into SYMBOL.stk in the\n"
    "                  current folder, with the day's quote added, as New Chart does.\n"
    "  update [--service URL]\n"
    "                  Download again every SYMBOL.stk of the current folder, as Update\n"
    "                  All does. Both report each symbol on standard error and exit 1\n"
    "                  when one failed. --service sets the quote service's base URL for\n"
    "                  the run (default: Corvane's settings, section \"Quote Service\").\n"
    "  --help          Show this text.\n";

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kHelp, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (command == "dump" && argc == 3)
        return RunDump(argv[2], stdout);
    if (command == "fetch" || command == "update") {
        std::vector<std::string> arguments(argv + 2, argv + argc);
        const auto service = ServiceFromArguments(arguments);
        if (service && command == "fetch" && !arguments.empty())
            return RunFetch(arguments, *service);
        if (service && command == "update" && arguments.empty())
            return RunUpdate(*service);
    }
    std::fprintf(stderr, "crvtool: unknown command or arguments; see crvtool --help\n");
    return 2;
}
