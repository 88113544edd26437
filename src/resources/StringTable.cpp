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
    {16398, "Volume"},
    {16399, "MACD"},
    {16400, "MACD Histogram"},
    {16401, "Stochastic"},
    {16402, "Momentum"},
    {16403, "RSI"},
    {16405, "Slow Stochastic"},
    {32854, "Open"},
    {32855, "High"},
    {32856, "Low"},
    {32857, "Close"},
    {32858, "Volume"},
    {32859, "Symbol"},
    {32860, "Date MM/DD/YY"},
    {32861, "Date YYYYMMDD"},
    {32862, "Null"},
    {32873, "Adj Close"},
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
