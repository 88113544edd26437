#include "tool/ExportCommand.h"

#include "export/ExportChoices.h"
#include "export/ExportField.h"
#include "export/ExportWriter.h"
#include "platform/Text.h"
#include "settings/MemoryProfile.h"
#include "tool/ConsolePrompt.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace crv {

// Usage prints this text from its third character on, so it has to keep starting with exactly two
// spaces and "export". The extern declaration in the header gives the const array external
// linkage; without it the name would be local to this source file.
const char kExportHelp[] = "  export [--fields LIST] [--delim comma|space|tab] [--days N] [--order asc|desc]\n"
                           "         [--single NAME] [--no-create-folder] --folder DIR SYMBOL...\n"
                           "                  Write the chosen charts of the current folder (SYMBOL.stk, any\n"
                           "                  letter case) as the Export dialog does, to the same bytes. LIST is\n"
                           "                  comma-separated from open, high, low, close, volume, adjclose,\n"
                           "                  symbol, mmddyy, yyyymmdd, null (default\n"
                           "                  mmddyy,open,high,low,close,volume,adjclose); N is a whole number\n"
                           "                  of days, the newest of each chart; --delim defaults to comma,\n"
                           "                  --days to 510, --order to desc. Without --single each chart goes\n"
                           "                  to DIR/SYMBOL.csv; with it all charts go to DIR/NAME and nothing\n"
                           "                  else is written. A missing DIR is created (one level), as the\n"
                           "                  dialog does when asked; --no-create-folder refuses it instead.\n";

namespace {

// The comparison is exact, so "Open" is not found although "open" is. An empty name is not found
// either, which is how ParseFields refuses stray commas.
std::optional<int> FieldCode(const std::string& name)
{
    static const std::pair<const char*, int> kNames[] = {
        {"open", kExportOpen},     {"high", kExportHigh},         {"low", kExportLow},
        {"close", kExportClose},   {"volume", kExportVolume},     {"adjclose", kExportAdjClose},
        {"symbol", kExportSymbol}, {"mmddyy", kExportDateMmDdYy}, {"yyyymmdd", kExportDateYyyyMmDd},
        {"null", kExportNull},
    };
    for (const auto& [text, code] : kNames)
        if (name == text)
            return code;
    return std::nullopt;
}

// Replaces fields with the codes of the list, in the order written and with repeats kept. On
// failure fields holds just the names before the bad one, so the caller must not go on with it.
bool ParseFields(const std::string& list, std::vector<int>& fields)
{
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // At the last name comma is npos, and substr cuts the huge count down to the rest of the
        // text. For "open,close" the first round takes 4 characters from 0, the second takes
        // everything from 5. An empty list or a trailing comma gives an empty name and fails.
        const std::optional<int> code = FieldCode(list.substr(start, comma - start));
        if (!code)
            return false;
        fields.push_back(*code);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// A whole number of days: digits only, as many as an int holds.
bool IsDayCount(const std::string& text)
{
    // Nine digits reach at most 999999999, below the 2147483647 of a 32-bit int, while ten digits
    // could pass it. Signs and spaces fail the digit test below.
    if (text.empty() || text.size() > 9)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns the exit code for wrong arguments, so that callers can report and leave in one
// statement.
int Usage(std::FILE* err, const std::string& problem)
{
    std::fprintf(err, "crvtool export: %s\nusage: crvtool %s", problem.c_str(), kExportHelp + 2);
    return 2;
}

} // namespace

int RunExport(const std::vector<std::string>& arguments, const std::string& dataFolder, std::FILE* err)
{
    ExportChoices choices;
    choices.m_fields = {kExportDateMmDdYy, kExportOpen,   kExportHigh,    kExportLow,
                        kExportClose,      kExportVolume, kExportAdjClose};
    bool haveFolder = false;
    bool createFolder = true;
    std::vector<std::string> symbols;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option.rfind("--", 0) != 0) {
            symbols.push_back(UpperCase(option));
            continue;
        }
        if (option == "--create-folder" || option == "--no-create-folder") {
            createFolder = option == "--create-folder";
            continue;
        }
        if (i + 1 >= arguments.size())
            return Usage(err, option + " needs a value");
        const std::string& value = arguments[++i];
        if (option == "--fields") {
            if (!ParseFields(value, choices.m_fields))
                return Usage(err, "unknown field in \"" + value + "\"");
        } else if (option == "--delim") {
            if (value == "comma")
                choices.m_delimiter = ExportChoices::kComma;
            else if (value == "space")
                choices.m_delimiter = ExportChoices::kSpace;
            else if (value == "tab")
                choices.m_delimiter = ExportChoices::kTab;
            else
                return Usage(err, "--delim is comma, space or tab");
        } else if (option == "--days") {
            if (!IsDayCount(value))
                return Usage(err, "--days takes a whole number of days, such as 510, not \"" + value + "\"");
            choices.m_days = value;
        } else if (option == "--order") {
            if (value == "asc")
                choices.m_order = ExportChoices::kAscending;
            else if (value == "desc")
                choices.m_order = ExportChoices::kDescending;
            else
                return Usage(err, "--order is asc or desc");
        } else if (option == "--single") {
            if (value.empty())
                return Usage(err, "--single takes a file name");
            choices.m_fileMode = ExportChoices::kSingleFile;
            choices.m_singleName = value;
        } else if (option == "--folder") {
            if (value.empty())
                return Usage(err, "--folder takes a folder");
            choices.m_folder = value;
            haveFolder = true;
        } else {
            return Usage(err, "unknown option " + option);
        }
    }
    if (!haveFolder)
        return Usage(err, "--folder is required");
    if (symbols.empty())
        return Usage(err, "name at least one symbol");

    // The charts in the order of the dialog's sorted list, each once.
    const std::vector<ExportChart> available = ListExportCharts(dataFolder);
    for (const std::string& symbol : symbols) {
        if (std::none_of(available.begin(), available.end(),
                         [&](const ExportChart& chart) { return chart.m_name == symbol; })) {
            std::fprintf(err, "crvtool export: no chart file %s.stk in %s\n", symbol.c_str(), dataFolder.c_str());
            return 1;
        }
    }
    std::vector<ExportChart> selected;
    for (const ExportChart& chart : available)
        if (std::find(symbols.begin(), symbols.end(), chart.m_name) != symbols.end())
            selected.push_back(chart);

    // The dialog would ask whether to create a missing folder; a script answers with an option.
    std::error_code error;
    if (!createFolder && !std::filesystem::is_directory(choices.m_folder, error)) {
        std::fprintf(err, "crvtool export: the folder %s does not exist (--no-create-folder was given)\n",
                     choices.m_folder.c_str());
        return 1;
    }

    MemoryProfile profile; // a script's export leaves the user's dialog choices alone
    ConsolePrompt prompt(err, createFolder);
    return ConfirmAndExport(choices, selected, profile, prompt) == ExportOutcome::kExported ? 0 : 1;
}

} // namespace crv
