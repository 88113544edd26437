#pragma once

#include <string>
#include <tuple>

// A calendar date as the quote service's requests carry it: four-digit year, month
// 1..12, day 1..31. Dates like 29 February 2006 can be asked for and are kept as given.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // Days since 1 January 1970 (proleptic Gregorian); a day past the month's end
    // counts on into the next month.
    long DayNumber() const;
    static CivilDate FromDayNumber(long days);
    // 0 Sunday .. 6 Saturday.
    int Weekday() const;
    bool IsTradingDay() const;

    auto Key() const { return std::tie(year, month, day); }
    bool operator<(const CivilDate& other) const { return Key() < other.Key(); }
    bool operator==(const CivilDate& other) const { return Key() == other.Key(); }
    bool operator<=(const CivilDate& other) const { return !(other < *this); }

    // "1-Apr-05", as history lines write dates.
    std::string HistoryText() const;
    // "4/1/2005", as quote answers write dates.
    std::string QuoteText() const;
    // Reads "YYYY-MM-DD"; false when the text is not such a date.
    static bool Parse(const std::string& text, CivilDate& date);
    static CivilDate Today();
};

// The last trading day strictly before the date.
CivilDate PreviousTradingDay(const CivilDate& date);
