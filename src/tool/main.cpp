#include "tool/DumpCommand.h"
#include "tool/ExportCommand.h"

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
    "%s"
    "  --help          Show this text.\n";

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout, kHelp, kExportHelp);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (command == "dump" && argc == 3)
        return RunDump(argv[2], stdout);
    if (command == "export")
        return RunExport(std::vector<std::string>(argv + 2, argv + argc), ".", stderr);
    std::fprintf(stderr, "crvtool: unknown command or arguments; see crvtool --help\n");
    return 2;
}
