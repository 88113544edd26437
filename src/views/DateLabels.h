#pragma once

#include <string>
#include <vector>

class CStockData;

namespace crv {

// A date-axis label at a 1-based position (position i shows record v - i).
struct DateLabel {
    int m_position = 0;
    std::string m_text;
    bool operator==(const DateLabel&) const = default;
};

// Windows with more month changes than this are labelled by years: month names would
// crowd one another (two years of days, the longest span, have 24).
inline constexpr int kMostMonthLabels = 40;
// At most about this many year labels; longer windows label every 2nd, 5th, 10th ...
// year.
inline constexpr int kMostYearLabels = 12;
// Windows of at most this many years between their ends also name the first month
// of each quarter (Apr, Jul, Oct) between the years.
inline constexpr int kMostQuarterYears = 5;

// Month changes among the newest v records of a history (the oldest shown one
// starts nothing).
int MonthChanges(const CStockData& history, int v);
// Whether the newest v records are labelled by years rather than months.
bool LabelsByYear(const CStockData& history, int v);
// The shown records that start a new year, as four-digit years, each year a multiple
// of the step (1, 2, 5, 10, 20, 50 ...) that keeps them at most kMostYearLabels, and
// on short windows the quarters' months; the oldest shown record is never labelled.
std::vector<DateLabel> YearLabels(const CStockData& history, int v);
// A month label: "Jan" to "Dec", or the four-digit year for January when
// januaryShowsYear is set.
std::string MonthLabelText(int month, int year, bool januaryShowsYear);

} // namespace crv
