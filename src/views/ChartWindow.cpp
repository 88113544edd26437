#include "views/ChartWindow.h"

#include <algorithm>
#include <cmath>

namespace crv {

BarRange ClampRange(BarRange range, int barCount)
{
    if (barCount <= 0)
        return {};
    const int fewest = std::min(kFewestBars, barCount);
    if (range.m_last < range.m_first)
        std::swap(range.m_first, range.m_last);
    int count = std::clamp(range.Count(), fewest, barCount);
    if (count != range.Count()) {
        // Grow or shrink around the middle of the old range.
        const int middle = range.m_first + (range.Count() - 1) / 2;
        range.m_first = middle - (count - 1) / 2;
        range.m_last = range.m_first + count - 1;
    }
    if (range.m_first < 0) {
        range.m_first = 0;
        range.m_last = count - 1;
    }
    if (range.m_last > barCount - 1) {
        range.m_last = barCount - 1;
        range.m_first = barCount - count;
    }
    return range;
}

BarRange ZoomRange(BarRange range, int anchor, double factor, int barCount)
{
    if (barCount <= 0)
        return {};
    range = ClampRange(range, barCount);
    if (!(factor > 0))
        return range;
    const int count = range.Count();
    int newCount = static_cast<int>(std::lround(count * factor));
    // A factor that rounds back to the same length still moves by a bar.
    if (newCount == count && factor != 1.0)
        newCount += factor > 1.0 ? 1 : -1;
    newCount = std::clamp(newCount, std::min(kFewestBars, barCount), barCount);
    anchor = std::clamp(anchor, range.m_first, range.m_last);
    // The anchor keeps its fraction of the window.
    const double fraction = count > 1 ? static_cast<double>(anchor - range.m_first) / (count - 1) : 1.0;
    BarRange zoomed;
    zoomed.m_first = anchor - static_cast<int>(std::lround(fraction * (newCount - 1)));
    zoomed.m_last = zoomed.m_first + newCount - 1;
    return ClampRange(zoomed, barCount);
}

BarRange PanRange(BarRange range, int bars, int barCount)
{
    if (barCount <= 0)
        return {};
    range = ClampRange(range, barCount);
    const int shift = std::clamp(bars, -range.m_first, barCount - 1 - range.m_last);
    range.m_first += shift;
    range.m_last += shift;
    return range;
}

BarRange NewestRange(int count, int barCount)
{
    if (barCount <= 0 || count <= 0)
        return {};
    count = std::min(count, barCount);
    return {barCount - count, barCount - 1};
}

BarRange OldestEnd(BarRange range, int barCount)
{
    range = ClampRange(range, barCount);
    return PanRange(range, -range.m_first, barCount);
}

BarRange NewestEnd(BarRange range, int barCount)
{
    range = ClampRange(range, barCount);
    return PanRange(range, barCount - 1 - range.m_last, barCount);
}

BarRange RangeOfDates(const std::vector<int>& barDates, int first, int last)
{
    const auto begin = std::lower_bound(barDates.begin(), barDates.end(), first);
    const auto end = std::upper_bound(barDates.begin(), barDates.end(), last);
    if (first > last || begin >= end)
        return {0, -1};
    return {static_cast<int>(begin - barDates.begin()), static_cast<int>(end - barDates.begin()) - 1};
}

ChartWindow WindowOfRange(const std::vector<int>& barDates, BarRange range)
{
    const int count = static_cast<int>(barDates.size());
    if (range.Count() <= 0 || range.m_first < 0 || range.m_last >= count)
        return {};
    return {false, barDates[static_cast<std::size_t>(range.m_first)], barDates[static_cast<std::size_t>(range.m_last)]};
}

} // namespace crv
