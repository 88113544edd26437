#include "tool/ChartArguments.h"

#include "shell/NwDoc.h"
#include "tool/ConsolePrompt.h"
#include "tool/DateArgument.h"

#include <optional>

namespace crv {

namespace {

bool ParseSpan(const std::string& text, int& span)
{
    // Compares text, not value, so "0252" and "+63" are refused; span changes only on a match.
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
        chart.spanGiven = true;
    } else if (arg == "--from" || arg == "--to") {
        const std::optional<int> date = hasValue ? ParseDateArgument(argv[i + 1]) : std::nullopt;
        if (!date)
            return arg + " takes a date as YYYY-MM-DD";
        (arg == "--from" ? chart.from : chart.to) = *date;
        ++i;
    } else if (arg == "--period") {
        const std::optional<crv::BarPeriod> period = hasValue ? crv::ParseBarPeriod(argv[i + 1]) : std::nullopt;
        if (!period)
            return "--period takes daily, weekly or monthly";
        chart.period = *period;
        ++i;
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
    if (chart.path.empty())
        return "no .stk file given";
    if (chart.from != 0 && chart.to != 0 && chart.from > chart.to)
        return "--from is later than --to";
    if (chart.spanGiven && (chart.from != 0 || chart.to != 0))
        return "--span and --from/--to exclude each other";
    return "";
}

bool OpenChartDocument(CNwDoc& doc, const ChartArguments& chart, std::FILE* err)
{
    doc.OnOpenDocument(chart.path);
    if (!doc.m_stockData.m_loaded || doc.m_stockData.m_records.empty()) {
        std::fprintf(err, "crvtool: no price records could be read from %s\n", chart.path.c_str());
        return false;
    }
    doc.m_daysShown = chart.span;
    doc.m_period = chart.period;
    if (chart.from != 0 || chart.to != 0) {
        // Exactly the bars dated from .. to, however few.
        doc.m_window = {false, chart.from, chart.to != 0 ? chart.to : crv::kNewestDate};
        if (doc.Bars().ShownCount() == 0) {
            std::fprintf(err, "crvtool: %s has no %s bar in the window given\n", chart.path.c_str(),
                         crv::BarPeriodName(chart.period));
            return false;
        }
    }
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
