#include "pricehistory/HistoryCacheText.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <tuple>

namespace crv {

namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void AppendNumber(std::string& out, std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Fixed notation, shortest form that reads back as the same double: the loader takes
// no exponent. A price has few digits, so the text stays short.
void AppendPrice(std::string& out, double value)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (result.ec == std::errc())
        out.append(text, result.ptr);
    else
        out += '0';
}

void AppendTwoDigits(std::string& out, int value)
{
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

void AppendDate(std::string& out, const HistoryDay& day)
{
    AppendNumber(out, day.day);
    out += '-';
    out += kMonthNames[day.month - 1];
    out += '-';
    if (day.year >= 1950 && day.year < 2050)
        AppendTwoDigits(out, day.year % 100);
    else {
        // Four digits keep the century that two would lose; years below 1000 do not occur.
        char text[8];
        const auto result = std::to_chars(text, text + sizeof text, day.year);
        out.append(static_cast<std::size_t>(4 - std::min<std::ptrdiff_t>(4, result.ptr - text)), '0');
        out.append(text, result.ptr);
    }
}

} // namespace

bool IsCalendarDate(int year, int month, int day)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string HistoryCacheHeader(HistoryColumns columns)
{
    std::string header = "Date,Open,High,Low,Close";
    if (columns.volume)
        header += ",Volume";
    if (columns.adjClose)
        header += ",Adj. Close*";
    return header;
}

std::string HistoryCacheText(std::vector<HistoryDay> days, HistoryColumns columns)
{
    std::erase_if(days, [](const HistoryDay& d) { return !IsCalendarDate(d.year, d.month, d.day); });
    const auto key = [](const HistoryDay& d) { return std::make_tuple(d.year, d.month, d.day); };
    // Newest first; among equal dates the later one in the source comes first and stays.
    std::reverse(days.begin(), days.end());
    std::stable_sort(days.begin(), days.end(),
                     [&](const HistoryDay& a, const HistoryDay& b) { return key(b) < key(a); });
    days.erase(std::unique(days.begin(), days.end(),
                           [&](const HistoryDay& a, const HistoryDay& b) { return key(a) == key(b); }),
               days.end());

    std::string text = HistoryCacheHeader(columns);
    text += "\r\n";
    text.reserve(text.size() + days.size() * 64);
    for (const HistoryDay& day : days) {
        AppendDate(text, day);
        for (const double price : {day.open, day.high, day.low, day.close}) {
            text += ',';
            AppendPrice(text, price);
        }
        if (columns.volume) {
            text += ',';
            AppendNumber(text, day.volume);
        }
        if (columns.adjClose) {
            text += ',';
            AppendPrice(text, day.adjClose);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace crv
