#pragma once

#include <string>

class CStockData;

namespace crv {

// What the data box shows for one trading day: its caption and six value texts.
struct DataBoxText {
    std::string caption;
    std::string date;
    std::string close;
    std::string high;
    std::string low;
    std::string open;
    std::string volume;
    friend bool operator==(const DataBoxText&, const DataBoxText&) = default;
};

// The texts for crosshair position `position` (1-based) of a pane that shows
// `positionCount` days of `data`: the day is record positionCount - position, so
// the last position is the newest day. A column the file lacks, or a position that
// names no record, leaves its text empty; the caption is always the symbol.
DataBoxText MakeDataBoxText(const CStockData& data, int positionCount, int position);

} // namespace crv
