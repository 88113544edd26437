#pragma once

#include <optional>
#include <string>

class CWatchItem;

namespace crv {

// The watch grid: one header row and 99 data rows; eight columns in the basic layout,
// seven in the real-time one.
inline constexpr int kWatchGridRows = 100;
inline constexpr int kWatchGridColumns = 8; // the most of any layout
inline constexpr int kWatchGridDataRows = kWatchGridRows - 1;

// What a grid column shows.
enum class WatchColumn {
    Symbol,
    Last,
    Change,
    PercentChange, // basic: worked out from the last price and the change
    Open,
    DayHigh,
    DayLow,
    Volume,
    Percent, // real-time: as the server sent it
    Bid,
    Ask,
    Date,
};

// Whether the quote server number has a grid layout (0 basic, 1 real-time).
bool HasWatchGridLayout(int server);
// The columns of the server's layout: 8 basic, 7 real-time, 0 for no layout.
int WatchGridColumns(int server);
// The column at a position of the server's layout; nothing outside it.
std::optional<WatchColumn> WatchColumnAt(int server, int column);

// The title of a column in the layout of the server; "" outside the layout.
std::string WatchColumnTitle(int server, int column);

// The text an item shows in a column of the server's layout; "" outside the layout.
// A row whose quote is missing (no last price: no row in the quote file, or the 0.00
// of an unknown symbol) shows "N/A" in every column but the symbol.
std::string WatchCellText(const CWatchItem& item, int server, int column);

// How a cell is coloured: Change and the percent columns by their sign.
enum class CellTone { Plain, Up, Down };
CellTone WatchCellTone(const CWatchItem& item, int server, int column);

// Whether the item has no last price to show.
bool QuoteMissing(const CWatchItem& item);

// change / (last - change) x 100 from the item's texts; nothing when either is not a
// number or the price before the change is 0.
std::optional<double> PercentChange(const CWatchItem& item);
// The same as the grid shows it: "+1.23%", "-0.25%", "0.00%"; "N/A" when there is none.
std::string PercentChangeText(const CWatchItem& item);

} // namespace crv
