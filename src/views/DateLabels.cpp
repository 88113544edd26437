#include "views/DateLabels.h"

#include "pricehistory/StockData.h"
#include "views/BarPeriod.h"

#include <algorithm>

namespace crv {

int MonthChanges(const CStockData& history, int v)
{
    v = std::min(v, static_cast<int>(history.m_records.size()));
    int changes = 0;
    for (int r = v - 2; r >= 0; --r)
        if (history.GetMonth(static_cast<std::size_t>(r)) != history.GetMonth(static_cast<std::size_t>(r + 1)))
            ++changes;
    return changes;
}

bool LabelsByYear(const CStockData& history, int v)
{
    // Counted only as far as the answer: a long window has thousands of days.
    v = std::min(v, static_cast<int>(history.m_records.size()));
    int changes = 0;
    for (int r = v - 2; r >= 0 && changes <= kMostMonthLabels; --r)
        if (history.GetMonth(static_cast<std::size_t>(r)) != history.GetMonth(static_cast<std::size_t>(r + 1)))
            ++changes;
    return changes > kMostMonthLabels;
}

std::vector<DateLabel> YearLabels(const CStockData& history, int v)
{
    v = std::min(v, static_cast<int>(history.m_records.size()));
    std::vector<DateLabel> labels;
    if (v <= 0)
        return labels;
    // Years change a few dozen times in thousands of days: only a new one is widened.
    int lastStored = -1;
    int lastYear = 0;
    const auto yearOf = [&](int r) {
        const int stored = history.m_records[static_cast<std::size_t>(r)].m_year;
        if (stored != lastStored) {
            lastStored = stored;
            lastYear = FullYear(stored);
        }
        return lastYear;
    };
    const int years = yearOf(0) - yearOf(v - 1);
    int step = 1;
    for (int scale = 1; years / step > kMostYearLabels; scale *= 10) {
        for (int factor : {1, 2, 5}) {
            step = factor * scale;
            if (years / step <= kMostYearLabels)
                break;
        }
    }
    // A few years also show where their quarters start.
    const bool quarters = years <= kMostQuarterYears;
    int previous = yearOf(v - 1);
    int previousMonth = history.GetMonth(static_cast<std::size_t>(v - 1));
    for (int i = 1; i <= v; ++i) {
        const int year = yearOf(v - i);
        const int month = history.GetMonth(static_cast<std::size_t>(v - i));
        if (year != previous && year % step == 0)
            labels.push_back({i, std::to_string(year)});
        else if (quarters && year == previous && month != previousMonth && month % 3 == 1)
            labels.push_back({i, MonthName(month)});
        previous = year;
        previousMonth = month;
    }
    return labels;
}

std::string MonthLabelText(int month, int year, bool januaryShowsYear)
{
    if (januaryShowsYear && month == 1)
        return std::to_string(FullYear(year));
    return MonthName(month);
}

} // namespace crv
