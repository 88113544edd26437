#include "tool/ImportCommand.h"

#include "platform/ReadWholeFile.h"
#include "pricehistory/ImportedHistory.h"
#include "pricehistory/PriceFileImport.h"

#include <filesystem>

namespace crv {

const char kImportHelp[] = "  import FILE [--symbol SYMBOL]\n"
                           "                  Turn a price file from elsewhere (CSV or text with a header line:\n"
                           "                  comma, semicolon or tab; dates as YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY,\n"
                           "                  DD.MM.YYYY or D-Mon-YY) into SYMBOL.stk in the current folder, as\n"
                           "                  File > Import does; an existing file of the symbol is replaced.\n"
                           "                  SYMBOL defaults to the file's name without its extension, upper-\n"
                           "                  cased. Reports on standard error; a file that cannot be read is\n"
                           "                  refused with its line number and the reason, and exits 1 with\n"
                           "                  nothing written.\n";

namespace {

int ArgumentError(std::FILE* err, const std::string& problem)
{
    std::fprintf(err, "crvtool import: %s\nSee crvtool import --help.\n", problem.c_str());
    return 2;
}

const char* OrderText(RowOrder order)
{
    switch (order) {
    case RowOrder::OldestFirst:
        return "oldest first";
    case RowOrder::NewestFirst:
        return "newest first";
    case RowOrder::Unordered:
        return "in no order";
    }
    return "";
}

} // namespace

int RunImport(const std::vector<std::string>& arguments, const std::string& folder, std::FILE* err)
{
    std::string file;
    std::string symbol;
    bool symbolGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--symbol") {
            if (i + 1 >= arguments.size())
                return ArgumentError(err, "--symbol takes the symbol of the chart");
            if (symbolGiven)
                return ArgumentError(err, "--symbol is given twice");
            symbol = arguments[++i];
            symbolGiven = true;
            const std::string problem = CheckImportSymbol(symbol);
            if (!problem.empty())
                return ArgumentError(err, "--symbol \"" + symbol + "\": " + problem);
        } else if (argument.rfind("--", 0) == 0) {
            return ArgumentError(err, "unknown option " + argument);
        } else if (!file.empty()) {
            return ArgumentError(err, "takes one price file");
        } else {
            file = argument;
        }
    }
    if (file.empty())
        return ArgumentError(err, "name the price file to import");
    if (!symbolGiven) {
        symbol = DefaultImportSymbol(file);
        const std::string problem = CheckImportSymbol(symbol);
        if (!problem.empty()) {
            std::fprintf(err, "crvtool import: %s: the file's name gives no symbol (%s); name one with --symbol\n",
                         file.c_str(), problem.c_str());
            return 1;
        }
    }

    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
        std::fprintf(err, "crvtool import: %s: cannot be read\n", file.c_str());
        return 1;
    }
    const PriceFileImport read = ImportPriceFile(bytes);
    if (read.Refused()) {
        std::fprintf(err, "crvtool import: %s: %s; nothing written\n", file.c_str(), read.RefusalText().c_str());
        return 1;
    }
    for (const ImportNote& note : read.notes)
        std::fprintf(err, "crvtool import: %s line %zu: %s (kept)\n", file.c_str(), note.line, note.text.c_str());
    if (read.noteCount > read.notes.size())
        std::fprintf(err, "crvtool import: %s: %zu more rows like these\n", file.c_str(),
                     read.noteCount - read.notes.size());

    const ImportedHistory target = ImportTarget(folder, symbol);
    if (const FileError error = WriteImportedHistory(target.path, read)) {
        std::fprintf(err, "crvtool import: %s: %s\n", error.path.c_str(), error.message.c_str());
        return 1;
    }
    std::fprintf(err, "%s: %zu days (%s, %s", symbol.c_str(), read.days.size(), DateFormName(read.dateForm),
                 OrderText(read.order));
    if (read.leftOut > 0)
        std::fprintf(err, ", %zu row%s of null left out", read.leftOut, read.leftOut == 1 ? "" : "s");
    std::fprintf(err, ") %s %s\n", target.replaces ? "replaced" : "written to",
                 std::filesystem::path(target.path).filename().string().c_str());
    return 0;
}

} // namespace crv
