#pragma once

#include "export/ExportChoices.h"

#include <string>
#include <vector>

class CStockData;
namespace crv {
class Profile;

class Prompt;

// One cached chart offered for export: its upper-cased name and the .stk file it is read from.
struct ExportChart {
    std::string m_name;
    std::string m_path;
    friend bool operator==(const ExportChart&, const ExportChart&) = default;
};

// Every "*.stk" file of the folder (the extension in any letter case), named by its
// file name without the extension, upper-cased, sorted by name: one entry per symbol,
// read from the symbol's file as ListHistoryFiles finds it.
std::vector<ExportChart> ListExportCharts(const std::string& folder);

// The export lines of one chart: the chosen days (at most the record count) newest
// first, or oldest of them first in ascending order; each line the chosen fields, each
// followed by the delimiter, the last delimiter replaced by CR LF. No header, no quoting.
std::string ExportChartText(const CStockData& data, const ExportChoices& choices);

// Writes the export files of the charts, in the order given: one file per chart
// named by the chart and the extension of the single name, or all charts one after
// another in the single file. Each file is written whole to a temporary file and
// renamed, so a failure leaves an older file of that name intact. On the first file
// that cannot be written, says "Could not open export file." and stops; the files
// written before it stay. Returns false when it stopped.
bool ExportCharts(const ExportChoices& choices, const std::vector<ExportChart>& charts, Prompt& prompt);

// What the OK button of the export dialog ended in.
enum class ExportOutcome {
    kNoChartSelected,  // told the user; the dialog stays open
    kFolderNotCreated, // the user declined or creation failed; the dialog stays open
    kNoFieldChosen,    // told the user; the dialog stays open
    kExported,         // every file written; the dialog closes
    kExportFailed,     // a file could not be written (the user was told); the dialog closes
};

// True for the outcomes after which the dialog closes.
inline bool ClosesDialog(ExportOutcome outcome)
{
    return outcome == ExportOutcome::kExported || outcome == ExportOutcome::kExportFailed;
}

// The OK button of the export dialog: stores the choices in the profile whatever
// happens next, then checks that charts are selected, that the folder exists (asking
// to create it, one level), and that fields are chosen, and exports.
ExportOutcome ConfirmAndExport(const ExportChoices& choices, const std::vector<ExportChart>& selected, Profile& profile,
                               Prompt& prompt);

} // namespace crv
