#include "tool/ChartArguments.h"

#include "shell/NwDoc.h"
#include "tool/ConsolePrompt.h"

namespace crv {

namespace {

bool ParseSpan(const std::string& text, int& span)
{
    for (int allowed : {63, 126, 252, 504}) {
        if (std::to_string(allowed) == text) {
            span = allowed;
            return true;
        }
    }
    return false;
}

} // namespace

std::string TakeChartArgument(int argc, char* argv[], int& i, ChartArguments& chart)
{
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--span") {
        if (!hasValue || !ParseSpan(argv[++i], chart.span))
            return "--span takes 63, 126, 252 or 504";
    } else if (arg == "--compare") {
        if (!hasValue || argv[i + 1][0] == '\0')
            return "--compare takes a symbol";
        chart.compare = argv[++i];
    } else if (arg == "--stale-compare") {
        chart.staleCompare = true;
    } else if (arg.rfind("-", 0) == 0) {
        return "unknown option " + arg;
    } else if (chart.path.empty()) {
        chart.path = arg;
    } else {
        return "more than one file given";
    }
    return "";
}

std::string CheckChartArguments(const ChartArguments& chart)
{
    return chart.path.empty() ? "no .stk file given" : "";
}

bool OpenChartDocument(CNwDoc& doc, const ChartArguments& chart, std::FILE* err)
{
    doc.OnOpenDocument(chart.path);
    if (!doc.m_stockData.m_loaded || doc.m_stockData.m_records.empty()) {
        std::fprintf(err, "crvtool: no price records could be read from %s\n", chart.path.c_str());
        return false;
    }
    doc.m_daysShown = chart.span;
    doc.m_showCompare = chart.compare.empty() ? 0 : 1;
    return true;
}

void ReportDeclinedCompare(const ChartArguments& chart, const ConsolePrompt& prompt, std::FILE* err)
{
    if (prompt.Declined() > 0)
        std::fprintf(err,
                     "crvtool: the compare line is left out: %s and %s were not updated on the same day "
                     "(--stale-compare draws it)\n",
                     chart.compare.c_str(), chart.path.c_str());
}

} // namespace crv
