#include "views/BarPeriod.h"

#include <algorithm>

namespace crv {

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long DaysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DateFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return year * 10000 + month * 100 + day;
}

} // namespace

const char* BarPeriodName(BarPeriod period)
{
    switch (period) {
    case BarPeriod::Weekly:
        return "weekly";
    case BarPeriod::Monthly:
        return "monthly";
    default:
        return "daily";
    }
}

std::optional<BarPeriod> ParseBarPeriod(std::string_view text)
{
    for (BarPeriod period : {BarPeriod::Daily, BarPeriod::Weekly, BarPeriod::Monthly})
        if (text == BarPeriodName(period))
            return period;
    return std::nullopt;
}

int FullYear(int year)
{
    if (year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

int RecordDate(const CStockRecord& record)
{
    return FullYear(record.m_year) * 10000 + record.m_month * 100 + record.m_day;
}

int Weekday(int year, int month, int day)
{
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const long long days = DaysFromCivil(year, month, day);
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

int PeriodStart(int date, BarPeriod period)
{
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    switch (period) {
    case BarPeriod::Weekly:
        return DateFromDays(DaysFromCivil(year, month, day) - Weekday(year, month, day));
    case BarPeriod::Monthly:
        return year * 10000 + month * 100 + 1;
    default:
        return date;
    }
}

int PeriodEnd(int date, BarPeriod period)
{
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    switch (period) {
    case BarPeriod::Weekly:
        return DateFromDays(DaysFromCivil(year, month, day) + 6 - Weekday(year, month, day));
    case BarPeriod::Monthly:
        return year * 10000 + month * 100 + DaysInMonth(year, month);
    default:
        return date;
    }
}

CStockData EmptyHistoryLike(const CStockData& history)
{
    CStockData bars;
    bars.SetSameColumnsAs(history);
    bars.m_path = history.m_path;
    bars.m_loaded = history.m_loaded;
    bars.m_hasVolumeData = history.m_hasVolumeData;
    bars.m_symbol = history.m_symbol;
    bars.m_fileTime = history.m_fileTime;
    return bars;
}

CStockData AggregateBars(const CStockData& history, BarPeriod period)
{
    CStockData bars = EmptyHistoryLike(history);
    if (period == BarPeriod::Daily) {
        bars.m_records = history.m_records;
        return bars;
    }
    const std::vector<CStockRecord>& days = history.m_records;
    bars.m_records.reserve(period == BarPeriod::Weekly ? days.size() / 4 + 1 : days.size() / 18 + 1);
    // Newest first: the first record met of a period is its last trading day.
    std::size_t i = 0;
    while (i < days.size()) {
        const int key = PeriodStart(RecordDate(days[i]), period);
        CStockRecord bar = days[i];
        std::int64_t volume = 0;
        std::size_t j = i;
        for (; j < days.size() && PeriodStart(RecordDate(days[j]), period) == key; ++j) {
            const CStockRecord& day = days[j];
            bar.m_open = day.m_open;
            bar.m_high = std::max(bar.m_high, day.m_high);
            bar.m_low = std::min(bar.m_low, day.m_low);
            volume += day.m_volume;
        }
        bar.m_volume = volume;
        bar.SetAdjustmentRatio();
        bars.m_records.push_back(bar);
        i = j;
    }
    return bars;
}

} // namespace crv
