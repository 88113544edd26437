#include "shell/ChartViewKeys.h"

#include "settings/Profile.h"

namespace crv {

namespace {

constexpr const char* kFirstKey = "first";
constexpr const char* kLastKey = "last";
constexpr const char* kPeriodKey = "period";

// yyyymmdd with a month of 1..12 and a day of 1..31; anything else is no date.
bool IsDateNumber(int date)
{
    const int month = date / 100 % 100;
    const int day = date % 100;
    return date > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

ChartViewKeys ReadChartViewKeys(const Profile& profile, const std::string& section)
{
    ChartViewKeys keys;
    const int period = profile.GetInt(section, kPeriodKey, 0);
    if (period == static_cast<int>(BarPeriod::Weekly) || period == static_cast<int>(BarPeriod::Monthly))
        keys.period = static_cast<BarPeriod>(period);
    const int first = profile.GetInt(section, kFirstKey, 0);
    const int last = profile.GetInt(section, kLastKey, 0);
    if (IsDateNumber(first) && IsDateNumber(last) && first <= last)
        keys.window = ChartWindow{false, first, last};
    return keys;
}

bool WriteChartViewKeys(Profile& profile, const std::string& section, const ChartViewKeys& keys)
{
    // Sections are reused by number: every key is written, so none is left from an
    // earlier chart of the same number.
    const bool span = keys.window.m_span;
    bool ok = profile.WriteInt(section, kFirstKey, span ? 0 : keys.window.m_first);
    ok = profile.WriteInt(section, kLastKey, span ? 0 : keys.window.m_last) && ok;
    ok = profile.WriteInt(section, kPeriodKey, static_cast<int>(keys.period)) && ok;
    return ok;
}

} // namespace crv
