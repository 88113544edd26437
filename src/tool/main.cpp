#include "tool/DumpCommand.h"
#include "tool/WatchCommand.h"

#include <cstdio>
#include <cstring>
#include <string>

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
    "  watch FILE.wch [--resave OUT.wch]\n"
    "                  Print every watch list of a list file: one line \"list NAME\" per\n"
    "                  list, then one line \"item F1<TAB>...<TAB>F18\" per item with its\n"
    "                  eighteen fields in stored order. With --resave, write the lists read\n"
    "                  to OUT.wch with Corvane's writer. Exits 1 when the file cannot be\n"
    "                  read, is damaged (the lists before the damage are still printed and\n"
    "                  resaved) or OUT.wch cannot be written.\n"
    "  quote FILE SYMBOL\n"
    "                  Print the symbol and the seventeen values of its row in a quote\n"
    "                  file (quotes.csv, cquotes.csv), tab-separated on one line. Exits 1\n"
    "                  when the symbol is not found.\n"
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
    if (command == "watch" && argc == 3)
        return RunWatch(argv[2], {}, stdout, stderr);
    if (command == "watch" && argc == 5 && std::strcmp(argv[3], "--resave") == 0)
        return RunWatch(argv[2], argv[4], stdout, stderr);
    if (command == "quote" && argc == 4)
        return RunQuote(argv[2], argv[3], stdout, stderr);
    std::fprintf(stderr, "crvtool: unknown command or arguments; see crvtool --help\n");
    return 2;
}
