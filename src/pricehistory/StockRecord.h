#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "JanFebMar...Dec": month names for parsing; a name's position / 3 + 1 is its month.
extern const char g_monthAbbrevs[];

// One trading day of one symbol, as read from a line of a .stk file.
struct CStockRecord {
    int m_month = 0; // 1 to 12
    int m_day = 0;   // day of the month, as read
    int m_year = 0;  // two digits from a .stk file, four from a quote row
    double m_open = 0;
    double m_high = 0;
    double m_low = 0;
    double m_close = 0;
    // Wider than the file's 32 bits: index volumes pass 2^31 shares a day.
    std::int64_t m_volume = 0;
    double m_adjClose = 0;   // 0 when the file has no adjusted close
    double m_adjRatio = 1.0; // m_adjClose / m_close, or exactly 1

    // Ratio rule: m_adjClose / m_close when both are non-zero, otherwise exactly 1.
    void SetAdjustmentRatio() { m_adjRatio = (m_close != 0 && m_adjClose != 0) ? m_adjClose / m_close : 1.0; }

    // The record as one .stk line ending in "\n": day without leading zero, month
    // name, two-digit year, prices with two decimals, volume, adjusted close
    // (1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75).
    std::string FormatCsvLine() const;
};

namespace crv {

// How a year is written in a .stk line: two digits where readers give them back the
// right century (1950..2049, and a year already of two digits), else all four
// (1949, 2050). FileYearDigits is the width, FileYear the number to write.
constexpr bool KeepsFourDigits(int year)
{
    return year >= 100 && (year < 1950 || year >= 2050);
}
constexpr int FileYearDigits(int year)
{
    return KeepsFourDigits(year) ? 4 : 2;
}
constexpr int FileYear(int year)
{
    return KeepsFourDigits(year) ? year : ((year % 100) + 100) % 100;
}

// Month number 1..12 of a month-name token, found by substring search in
// g_monthAbbrevs (so fragments such as "Fe" or "anF" are found too); 0 when absent.
int MonthFromName(std::string_view token);

// The English three-letter name of month 1..12 from the string table; "" otherwise.
const char* MonthName(int month);

} // namespace crv
