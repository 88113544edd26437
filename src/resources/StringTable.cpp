#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace crv {

namespace {

struct Entry {
    int id;
    const char* text;
};

// Kept sorted by id: LoadString searches it by bisection.
constexpr Entry kStrings[] = {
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
};

constexpr bool IsSorted()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    return true;
}
static_assert(IsSorted(), "string table must be sorted by id without duplicates");

} // namespace

const char* LoadString(int id)
{
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const Entry& e, int value) { return e.id < value; });
    return (it != end && it->id == id) ? it->text : "";
}

} // namespace crv
