#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace crv {

namespace {

// One row of the table. The text is a string literal, so the pointer that LoadString hands out
// stays valid for the whole run and must not be freed.
struct Entry {
    int id;
    // May hold several parts separated by "\n": a command text usually has its prompt first and
    // its tooltip second, and entry 129 has seven parts, the first of them empty. LoadString
    // returns the text unsplit, so a caller that wants one part must cut it out.
    const char* text;
};

// Kept sorted by id: LoadResourceString searches it by bisection.
constexpr Entry kStrings[] = {
    {104, "Windows sockets initialization failed."},
    {129, "\nChart \nChart\nChart Data Files (*.stk)\n.stk\ncrv.Document\nCorvane File"},
    {130, "Jan"},
    {131, "Feb"},
    {132, "Mar"},
    {133, "Apr"},
    {134, "May"},
    {135, "Jun"},
    {136, "Jul"},
    {137, "Aug"},
    {138, "Sep"},
    {139, "Oct"},
    {140, "Nov"},
    {141, "Dec"},
    {16384, "Symbol"},
    {16385, "Last"},
    {16386, "Change"},
    {16387, "Open"},
    {16388, "Prev Close"},
    {16389, "Day High"},
    {16390, "Day Low"},
    {16391, "52 Wk Hi"},
    {16392, "52 Wk Lo"},
    {16393, "Dividend"},
    {16394, "Yield"},
    {16395, "Volume"},
    {16396, "Avg Vol"},
    {16397, "P/E"},
    {16398, "Volume"},
    {16399, "MACD"},
    {16400, "MACD Histogram"},
    {16401, "Stochastic"},
    {16402, "Momentum"},
    {16403, "RSI"},
    {16404, "As of: "},
    {16405, "Slow Stochastic"},
    {16406, "Delete watch list "},
    {16407, "It will be gone forever!"},
    {16408, "Watch List Data"},
    {16413, "Date"},
    {16414, "%"},
    {16415, "Bid"},
    {16416, "Ask"},
    {16417, "1.56"},
    {16418, "Version "},
    {16421, "April 4, 2005"},
    {32774, "Download new chart data and open the charts\nNew Chart"},
    {32775, "Download the quotes of the watch lists\nUpdate Watch Lists"},
    {32776, "Open the contents of the help book\nHelp Contents"},
    {32778, "Show or hide the watch lists\nWatch Lists"},
    {32783, "Draw the price as a line\nLine"},
    {32784, "Draw high-low-close bars\nHi-Lo-Close"},
    {32785, "Show or hide the simple moving averages\nSMA"},
    {32799, "Show or hide the comparison line\nCompare to"},
    {32810, "Update all data, charts\nUpdate All Charts"},
    {32812, "Show or hide the exponential moving averages\nEMA"},
    {32814, "Show or hide the Bollinger bands\nBollinger Bands"},
    {32816, "Change the chart defaults, periods and colours\nPreferences"},
    {32820, "Close all charts\nClose All"},
    {32823, "Show the last 3 months\n3 Months"},
    {32824, "Show the last 6 months\n6 Months"},
    {32825, "Show the last year\n1 Year"},
    {32826, "Show the last 2 years\n2 Years"},
    {32827, "Create a new watch list\nNew Watch List"},
    {32828, "Delete the current watch list\nDelete Watch List"},
    {32830, "Rename the current watch list\nRename Watch List"},
    {32850, "Read an overview of Corvane\nOverview"},
    {32851, "Read how to get started\nGetting Started"},
    {32853, "Export charts to text files\nExport"},
    {32854, "Open"},
    {32855, "High"},
    {32856, "Low"},
    {32857, "Close"},
    {32858, "Volume"},
    {32859, "Symbol"},
    {32860, "Date MM/DD/YY"},
    {32861, "Date YYYYMMDD"},
    {32862, "Null"},
    {32863, "Show or hide the crosshair and the data box\nCrosshair"},
    {32864, "Draw open-high-low-close bars\nOpen-Hi-Lo-Close"},
    {32865, "Draw candlesticks\nCandlestick"},
    {32873, "Adj Close"},
    {32880, "Import a price file from elsewhere as a chart\nImport"},
    {32890, "Show the prices of the active chart on a logarithmic scale\nLog Scale"},
    {32900, "Show the days between two dates\nDate Range"},
    {32901, "Show a bar for each trading day\nDaily"},
    {32902, "Show a bar for each week\nWeekly"},
    {32903, "Show a bar for each month\nMonthly"},
    {57344, "Corvane"},
    {57600, "Open an empty chart window\nNew"},
    {57601, "Open a chart from a price history file\nOpen Chart"},
    {57602, "Close the active chart\nClose Chart"},
    {57603, "Save the active chart\nSave"},
    {57606, "Change the printer and printing options\nPrint Setup"},
    {57607, "Print the active chart\nPrint"},
    {57609, "Show the whole page as it will be printed\nPrint Preview"},
    {57616, "Open this chart"},
    {57648, "Open another window for the active chart\nNew Window"},
    {57649, "Arrange icons at the bottom of the window\nArrange Icons"},
    {57650, "Arrange windows so they overlap\nCascade Windows"},
    {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the program\nExit"},
    {57680, "Switch to the next pane of the chart\nNext Pane"},
    {57681, "Switch back to the previous pane\nPrevious Pane"},
    {59392, "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "Show or hide the status bar\nToggle StatusBar"},
    {61440, "Open"},
    {61442, "All Files (*)"},
    {61728, "This file holds no price data Corvane can read."},
};

// Compares each id with the one before it. The test is >= and not >, so a second row with id 130
// is refused just like a row 130 placed after 131.
constexpr bool IsSorted()
{
    // Starts at 1 because each step looks back at row i - 1.
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
// Runs while compiling. Without it a misplaced row would still build, and the bisection could miss
// ids that are in the table.
static_assert(IsSorted(), "string table must be sorted by id without duplicates");

} // namespace

const char* LoadResourceString(int id)
{
    const auto* end = std::end(kStrings);
    const auto* it =
        std::lower_bound(std::begin(kStrings), end, id, [](const Entry& e, int value) { return e.id < value; });
    return (it != end && it->id == id) ? it->text : "";
}

} // namespace crv
