#pragma once

#include "views/BarPeriod.h"

#include <cstdio>
#include <string>

class CNwDoc;

namespace crv {

class ConsolePrompt;
// What every chart command of crvtool takes besides its own options: one .stk file,
// --span or --from and --to, --period, --compare and --stale-compare.
struct ChartArguments {
    std::string path;
    int span = 252; // days shown: 63, 126, 252 or 504
    bool spanGiven = false;
    // The window's first and last date (yyyymmdd); 0 when not given: from the oldest
    // bar, to the newest.
    int from = 0;
    int to = 0;
    crv::BarPeriod period = crv::BarPeriod::Daily;
    std::string compare; // compare symbol; empty for no compare line
    // The answer to "Charts to compare are not updated. Continue anyway?": draw the
    // compare line even when its file was written on another day than the chart's.
    bool staleCompare = false;
};

// Takes argv[i] (and its value, moving i past it) as a chart argument. Call it for
// every argument the command does not know itself. Returns "" when taken, else the
// reason the argument is wrong.
std::string TakeChartArgument(int argc, char* argv[], int& i, ChartArguments& chart);

// "" when the arguments name a file and a window that can be, else the reason.
std::string CheckChartArguments(const ChartArguments& chart);

// Opens chart.path into doc and sets its span or window, its period and its compare
// line. Says why on err and returns false when the file holds no price record or the
// window no bar.
bool OpenChartDocument(CNwDoc& doc, const ChartArguments& chart, std::FILE* err);

// Says on err that the compare line was left out, when the prompt declined to draw it
// from a file of another day.
void ReportDeclinedCompare(const ChartArguments& chart, const ConsolePrompt& prompt, std::FILE* err);

} // namespace crv
