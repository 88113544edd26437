#pragma once

#include "views/BarPeriod.h"
#include "views/ChartWindow.h"

#include <string>

namespace crv {

class Profile;

// What part of its history a reopened chart shows, as its profile section keeps it:
// "first" and "last" (yyyymmdd, both 0 for the chart's span) and "period" (0 daily,
// 1 weekly, 2 monthly). A section without these keys, as older versions wrote them,
// gives the span in daily bars: the chart opens as a new one would.
struct ChartViewKeys {
    ChartWindow window;
    BarPeriod period = BarPeriod::Daily;
    friend bool operator==(const ChartViewKeys&, const ChartViewKeys&) = default;
};

// Unknown periods, a missing or zero date, or a first date after the last read as the
// span (or daily bars): an edited profile cannot leave a chart showing nothing.
ChartViewKeys ReadChartViewKeys(const Profile& profile, const std::string& section);
// Returns false when a write failed.
bool WriteChartViewKeys(Profile& profile, const std::string& section, const ChartViewKeys& keys);

} // namespace crv
