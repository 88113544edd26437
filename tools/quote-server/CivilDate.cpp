#include "CivilDate.h"

#include <cstdio>
#include <ctime>

namespace {

const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// Howard Hinnant's days-from-civil.
long CivilDate::DayNumber() const
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

CivilDate CivilDate::FromDayNumber(long days)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    // Day 0 has doe 135080, which gives yoe 369, doy 306 and mp 10, and so 1 January 1970.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(static_cast<long>(yoe) + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int CivilDate::Weekday() const
{
    // 1 January 1970 was a Thursday.
    long weekday = (DayNumber() + 4) % 7;
    // The remainder takes the sign of the day number: day -5 gives -1, which becomes 6, a
    // Saturday.
    if (weekday < 0)
        weekday += 7;
    return static_cast<int>(weekday);
}

bool CivilDate::IsTradingDay() const
{
    const int weekday = Weekday();
    // Only weekends are left out; a holiday on a weekday counts as a trading day.
    return weekday != 0 && weekday != 6;
}

std::string CivilDate::HistoryText() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%s-%02d", day, kMonthNames[(month - 1) % 12], year % 100);
    return text;
}

std::string CivilDate::QuoteText() const
{
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

bool CivilDate::Parse(const std::string& text, CivilDate& date)
{
    CivilDate parsed;
    char end = 0;
    // The %c catches trailing text: "2005-04-01x" fills four fields and is refused. The caller's
    // date changes only on success.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c", &parsed.year, &parsed.month, &parsed.day, &end) != 3)
        return false;
    if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31)
        return false;
    date = parsed;
    return true;
}

CivilDate CivilDate::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CivilDate PreviousTradingDay(const CivilDate& date)
{
    long days = date.DayNumber() - 1;
    while (!CivilDate::FromDayNumber(days).IsTradingDay())
        --days;
    return CivilDate::FromDayNumber(days);
}
