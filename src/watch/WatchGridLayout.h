#pragma once

#include <string>

class CWatchItem;

namespace crv {

// The watch grid: one header row and 99 data rows of seven columns.
inline constexpr int kWatchGridRows = 100;
inline constexpr int kWatchGridColumns = 7;
inline constexpr int kWatchGridDataRows = kWatchGridRows - 1;

// Whether the quote server number has a grid layout (0 basic, 1 real-time).
bool HasWatchGridLayout(int server);

// The title of a column (0 to 6) in the layout of the server; "" outside the layout.
std::string WatchColumnTitle(int server, int column);

// The text an item shows in a column of the server's layout; "" outside the layout.
std::string WatchCellText(const CWatchItem& item, int server, int column);

} // namespace crv
