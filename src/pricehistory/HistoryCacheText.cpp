#include "pricehistory/HistoryCacheText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

namespace crv {

namespace {

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A line is put together in a buffer and appended whole: appending piece by piece
// to the text costs more than the formatting. The longest price to_chars writes is
// some 310 characters, so a line stays well inside the buffer.
constexpr std::size_t kLineRoom = 4096;

// The decimal digits of value, at least width of them (leading zeros), written in
// place from the last two at a time: prices are most of the text, and a copy through
// a buffer would cost a call for every one.
char* WriteDigits(char* out, std::uint64_t value, int width = 1)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    static constexpr std::uint64_t kPowers[] = {1,
                                                10,
                                                100,
                                                1000,
                                                10000,
                                                100000,
                                                1000000,
                                                10000000,
                                                100000000,
                                                1000000000,
                                                10000000000,
                                                100000000000,
                                                1000000000000,
                                                10000000000000,
                                                100000000000000,
                                                1000000000000000,
                                                10000000000000000,
                                                100000000000000000,
                                                1000000000000000000,
                                                10000000000000000000u};
    // Digits from the bit width (1233 / 4096 is just above log10 2), one compare to correct.
    const int estimate = (std::bit_width(value | 1) * 1233) >> 12;
    int count = std::max(1, estimate + 1 - (value < kPowers[estimate] ? 1 : 0));
    if (count < width)
        count = width;
    char* const end = out + count;
    char* at = end;
    // Eight digits at a time in 32 bits, whose divisions are cheaper than 64-bit ones.
    while (value >= 100000000) {
        auto chunk = static_cast<std::uint32_t>(value % 100000000);
        value /= 100000000;
        for (int i = 0; i < 4; ++i) {
            const std::size_t pair = (chunk % 100) * 2;
            chunk /= 100;
            *--at = kPairs[pair + 1];
            *--at = kPairs[pair];
        }
    }
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 100) {
        const std::size_t pair = (rest % 100) * 2;
        rest /= 100;
        *--at = kPairs[pair + 1];
        *--at = kPairs[pair];
    }
    if (rest >= 10) {
        const std::size_t pair = static_cast<std::size_t>(rest) * 2;
        *--at = kPairs[pair + 1];
        *--at = kPairs[pair];
    } else {
        *--at = static_cast<char>('0' + rest);
    }
    while (at != out)
        *--at = '0';
    return end;
}

char* WriteScaled(char* out, std::uint64_t value, int scale)
{
    if (scale == 0)
        return WriteDigits(out, value);
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    out = WriteDigits(out, value / kPowers[scale]);
    *out++ = '.';
    return WriteDigits(out, value % kPowers[scale], scale);
}

// Writes a price so that the loader reads back the very same double, in fixed
// notation (the loader takes no exponent). Two quick forms cover the prices of the
// services; anything else gets the shortest form from to_chars, which costs more.
char* WritePrice(char* out, double value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (value != 0 && biased != 0 && biased != 0x7FF) {
        // value = mantissa * 2^exponent exactly.
        std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        int exponent = biased - 1075;
        const int zeros = std::countr_zero(mantissa);
        mantissa >>= zeros;
        exponent += zeros;
        if (exponent >= 0 && exponent <= 10)
            return WriteScaled(out, mantissa << exponent, 0);
        // A binary fraction of few places (half cents, or a float's value as a chart
        // service sends it): its exact decimal form. The whole part is the mantissa's
        // high bits; the places decimals are its low bits times 5^places, below 10^19.
        const int places = -exponent;
        if (places > 0 && places <= 19 && (mantissa >> places) < (std::uint64_t{1} << 53)) {
            static constexpr std::uint64_t kFives[] = {
                1,          5,           25,           125,          625,           3125,          15625,
                78125,      390625,      1953125,      9765625,      48828125,      244140625,     1220703125,
                6103515625, 30517578125, 152587890625, 762939453125, 3814697265625, 19073486328125};
            out = WriteDigits(out, mantissa >> places);
            *out++ = '.';
            return WriteDigits(out, (mantissa & ((std::uint64_t{1} << places) - 1)) * kFives[places], places);
        }
        // A decimal price of few places: digits over a power of ten read back as the
        // loader reads them (one correctly rounded division).
        if (value < 1e15) {
            for (int scale = 0; scale <= 8; ++scale) {
                const double digits =
                    static_cast<double>(static_cast<std::uint64_t>(value * kPowersOfTen[scale] + 0.5));
                if (digits < 9007199254740992.0 && digits / kPowersOfTen[scale] == value)
                    return WriteScaled(out, static_cast<std::uint64_t>(digits), scale);
            }
        }
    }
    const auto result = std::to_chars(out, out + 400, value, std::chars_format::fixed);
    if (result.ec == std::errc())
        return result.ptr;
    *out++ = '0';
    return out;
}

char* WriteTwoDigits(char* out, int value)
{
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

char* WriteDate(char* out, const HistoryDay& day)
{
    out = WriteDigits(out, static_cast<std::uint64_t>(day.day));
    *out++ = '-';
    out = std::copy_n(kMonthNames[day.month - 1], 3, out);
    *out++ = '-';
    if (day.year >= 1950 && day.year < 2050)
        return WriteTwoDigits(out, day.year % 100);
    // Four digits keep the century that two would lose.
    out = WriteTwoDigits(out, day.year / 100);
    return WriteTwoDigits(out, day.year % 100);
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
    // A year below 1000 would read back as one of two digits: no market is that old.
    std::erase_if(days, [](const HistoryDay& d) { return d.year < 1000 || !IsCalendarDate(d.year, d.month, d.day); });
    const auto key = [](const HistoryDay& d) { return std::make_tuple(d.year, d.month, d.day); };
    // Newest first; among equal dates the later one in the source comes first and stays.
    // Services send their days in order, one way or the other: then no sort is needed.
    const auto older = [&](const HistoryDay& a, const HistoryDay& b) { return key(a) < key(b); };
    const auto newer = [&](const HistoryDay& a, const HistoryDay& b) { return key(b) < key(a); };
    const bool strictlyNewestFirst =
        std::adjacent_find(days.begin(), days.end(),
                           [&](const HistoryDay& a, const HistoryDay& b) { return !newer(a, b); }) == days.end();
    if (std::is_sorted(days.begin(), days.end(), older)) {
        std::reverse(days.begin(), days.end());
    } else if (!strictlyNewestFirst) {
        std::reverse(days.begin(), days.end());
        std::stable_sort(days.begin(), days.end(), newer);
    }
    days.erase(std::unique(days.begin(), days.end(),
                           [&](const HistoryDay& a, const HistoryDay& b) { return key(a) == key(b); }),
               days.end());

    std::string text = HistoryCacheHeader(columns);
    text += "\r\n";
    // Room for lines of long prices (a chart service's floats), so the text grows once.
    text.reserve(text.size() + days.size() * (columns.adjClose ? 128 : 104));
    char line[kLineRoom];
    for (const HistoryDay& day : days) {
        char* out = WriteDate(line, day);
        for (const double price : {day.open, day.high, day.low, day.close}) {
            *out++ = ',';
            out = WritePrice(out, price);
        }
        if (columns.volume) {
            *out++ = ',';
            out = day.volume >= 0 ? WriteDigits(out, static_cast<std::uint64_t>(day.volume))
                                  : std::to_chars(out, out + 24, day.volume).ptr;
        }
        if (columns.adjClose) {
            *out++ = ',';
            out = WritePrice(out, day.adjClose);
        }
        *out++ = '\r';
        *out++ = '\n';
        text.append(line, out);
    }
    return text;
}

} // namespace crv
