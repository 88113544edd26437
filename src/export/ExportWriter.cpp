#include "export/ExportWriter.h"

#include "export/ExportField.h"
#include "platform/AtomicFile.h"
#include "platform/Prompt.h"
#include "platform/Text.h"
#include "pricehistory/HistoryFiles.h"
#include "pricehistory/StockData.h"

#include <algorithm>
#include <filesystem>

namespace crv {

namespace fs = std::filesystem;

namespace {

constexpr const char kCouldNotOpen[] = "Could not open export file.";
constexpr const char kNoCharts[] = "Please select charts to export by\nselecting from the list provided.";
constexpr const char kCreateFolder[] = "Export folder does not exist.\nCreate folder?";
constexpr const char kCouldNotCreate[] =
    "Could not create folder.\nCheck to make sure upper level folders\nalready created.";
constexpr const char kNoFields[] = "Select fields to export using Add button";

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (fs::path(folder) / name).string();
}

void AppendLine(std::string& out, const CStockRecord& record, const std::string& symbol, const ExportChoices& choices,
                char delimiter)
{
    for (int code : choices.m_fields) {
        AppendExportField(out, code, record, symbol);
        out += delimiter;
    }
    if (!choices.m_fields.empty())
        out.pop_back();
    out += "\r\n";
}

} // namespace

std::vector<ExportChart> ListExportCharts(const std::string& folder)
{
    std::vector<ExportChart> charts;
    for (HistoryFile& file : ListHistoryFiles(folder))
        charts.push_back(ExportChart{UpperCase(file.symbol), std::move(file.path)});
    return charts;
}

std::string ExportChartText(const CStockData& data, const ExportChoices& choices)
{
    const int days = choices.DaysCount();
    if (days <= 0)
        return {};
    const std::size_t count = std::min(data.m_records.size(), static_cast<std::size_t>(days));
    const char delimiter = choices.DelimiterChar();
    std::string out;
    if (choices.m_order == ExportChoices::kAscending) {
        for (std::size_t i = count; i-- > 0;)
            AppendLine(out, data.m_records[i], data.m_symbol, choices, delimiter);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            AppendLine(out, data.m_records[i], data.m_symbol, choices, delimiter);
    }
    return out;
}

bool ExportCharts(const ExportChoices& choices, const std::vector<ExportChart>& charts, Prompt& prompt)
{
    const bool single = choices.m_fileMode == ExportChoices::kSingleFile;
    const std::string extension = choices.MultipleFileExtension();
    std::string singleText;
    for (const ExportChart& chart : charts) {
        const CStockData data(chart.m_path);
        if (single) {
            singleText += ExportChartText(data, choices);
            continue;
        }
        if (WriteFileAtomically(InFolder(choices.m_folder, chart.m_name + extension), ExportChartText(data, choices))) {
            prompt.ShowMessage(kCouldNotOpen, PromptButtons::Ok, PromptIcon::Error);
            return false;
        }
    }
    if (single && WriteFileAtomically(InFolder(choices.m_folder, choices.m_singleName), singleText)) {
        prompt.ShowMessage(kCouldNotOpen, PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    return true;
}

ExportOutcome ConfirmAndExport(const ExportChoices& choices, const std::vector<ExportChart>& selected, Profile& profile,
                               Prompt& prompt)
{
    // The choices are kept even when the export does not happen; a store that
    // cannot be written must not stop the export itself.
    choices.Save(profile);
    if (selected.empty()) {
        prompt.ShowMessage(kNoCharts, PromptButtons::Ok, PromptIcon::Information);
        return ExportOutcome::kNoChartSelected;
    }
    std::error_code error;
    if (!fs::is_directory(choices.m_folder, error)) {
        if (prompt.ShowMessage(kCreateFolder, PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok)
            return ExportOutcome::kFolderNotCreated;
        if (choices.m_folder.empty() || !fs::create_directory(choices.m_folder, error) || error) {
            prompt.ShowMessage(kCouldNotCreate, PromptButtons::Ok, PromptIcon::Error);
            return ExportOutcome::kFolderNotCreated;
        }
    }
    if (choices.m_fields.empty()) {
        prompt.ShowMessage(kNoFields, PromptButtons::Ok, PromptIcon::Information);
        return ExportOutcome::kNoFieldChosen;
    }
    return ExportCharts(choices, selected, prompt) ? ExportOutcome::kExported : ExportOutcome::kExportFailed;
}

} // namespace crv
