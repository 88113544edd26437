#include "watch/WatchSort.h"

#include "watch/WatchGridLayout.h"
#include "watch/WatchList.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace crv {

namespace {

enum class Compare { Text, Number, Integer, DateOrTime, PercentChange };

// The pointer to member lets one comparison routine serve both layouts; only the table row
// differs.
struct ColumnSort {
    std::string CWatchItem::*field;
    Compare compare;
};

constexpr int kColumnCount = kWatchGridColumns;

// Null field: the value is worked out from others.
constexpr ColumnSort kBasicColumns[kColumnCount] = {
    {&CWatchItem::m_symbol, Compare::Text},   {&CWatchItem::m_last, Compare::Number},
    {&CWatchItem::m_change, Compare::Number}, {nullptr, Compare::PercentChange},
    {&CWatchItem::m_open, Compare::Number},   {&CWatchItem::m_dayHigh, Compare::Number},
    {&CWatchItem::m_dayLow, Compare::Number}, {&CWatchItem::m_volume, Compare::Integer},
};

constexpr ColumnSort kRealTimeColumns[] = {
    {&CWatchItem::m_symbol, Compare::Text},     {&CWatchItem::m_last, Compare::Number},
    {&CWatchItem::m_change, Compare::Number},   {&CWatchItem::m_percent, Compare::Number},
    {&CWatchItem::m_bid, Compare::Number},      {&CWatchItem::m_ask, Compare::Number},
    {&CWatchItem::m_date, Compare::DateOrTime},
};

bool IsSpace(char c)
{
    // isspace is undefined for negative values other than EOF, hence the cast for bytes above
    // 0x7F.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    // False for the terminating zero, which is what stops the digit loops below at the end of a
    // text.
    return c >= '0' && c <= '9';
}

int CompareText(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    const int bytes = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common); // memcmp is unsigned
    if (bytes != 0)
        return bytes < 0 ? -1 : 1;
    // Reached when the common part is equal: "AA" against "AAPL" compares two bytes and then gives
    // -1 by length.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

template <typename T> int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Reads 1 to maxDigits digits at p into value.
bool ReadDigits(const char*& p, int maxDigits, int& value)
{
    const char* start = p;
    value = 0;
    while (IsDigit(*p) && p - start < maxDigits)
        value = value * 10 + (*p++ - '0');
    // A digit beyond the limit fails the read: "123" with maxDigits 2 stops at the 3 and is
    // refused, not read as 12.
    return p > start && !IsDigit(*p);
}

// Accepts a whole text only and sets seconds on success alone. "4:05pm" gives hour 16 and minute
// 5, so 57900 seconds.
bool ReadTimeOfDay(const char* p, long long& seconds)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Minutes need exactly two digits, which ReadDigits alone does not demand. The short-circuit
    // order also keeps p[1] from being read when p[0] is already the terminator.
    if (!ReadDigits(p, 2, hour) || *p++ != ':' || !IsDigit(p[0]) || !IsDigit(p[1]) || !ReadDigits(p, 2, minute))
        return false;
    if (*p == ':') {
        ++p;
        if (!IsDigit(p[0]) || !IsDigit(p[1]) || !ReadDigits(p, 2, second))
            return false;
    }
    while (*p == ' ')
        ++p;
    const char half = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if ((half == 'a' || half == 'p') && (p[1] == 'm' || p[1] == 'M')) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder turns hour 12 into 0 first, so 12am becomes 0 and 12pm becomes 12.
        hour = hour % 12 + (half == 'p' ? 12 : 0);
        p += 2;
    }
    while (IsSpace(*p))
        ++p;
    if (*p != '\0' || hour > 23 || minute > 59 || second > 59)
        return false;
    seconds = (hour * 60LL + minute) * 60 + second;
    return true;
}

bool ReadDate(const char* p, long long& day)
{
    int month = 0;
    int dayOfMonth = 0;
    int year = 0;
    if (!ReadDigits(p, 2, month) || *p++ != '/' || !ReadDigits(p, 2, dayOfMonth) || *p++ != '/' ||
        !ReadDigits(p, 4, year))
        return false;
    while (IsSpace(*p))
        ++p;
    if (*p != '\0' || month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31)
        return false;
    // Year, month and day become one number that sorts by date: "1/15/2024" gives 20240115. It
    // serves for ordering only; differences between two such numbers are not days.
    day = (year * 100LL + month) * 100 + dayOfMonth;
    return true;
}

// The real-time server sends the time of day for a quote of today and the date for an
// older one, so every date sorts before every time; a text that is neither sorts first.
int CompareDateOrTime(const std::string& a, const std::string& b)
{
    // Returns a rank and a value, 2 for a time, 1 for a date and 0 for neither. Pairs compare by
    // rank first, so seconds are not weighed against dates.
    const auto read = [](const std::string& text) {
        const char* p = text.c_str();
        while (IsSpace(*p))
            ++p;
        long long value = 0;
        // The reader gets a copy of p, so after a failed time the date is tried from the same
        // character.
        if (ReadTimeOfDay(p, value))
            return std::pair{2, value};
        if (ReadDate(p, value))
            return std::pair{1, value};
        return std::pair{0, 0LL};
    };
    const auto left = read(a);
    const auto right = read(b);
    // Two unreadable texts would tie on rank and value, so their bytes decide. If just one is
    // unreadable, its rank puts it first.
    if (left.first == 0 && right.first == 0)
        return CompareText(a, b);
    return left < right ? -1 : (right < left ? 1 : 0);
}

} // namespace

double ReadQuoteNumber(const std::string& text)
{
    // Take only the decimal form, so strtod cannot read "nan", "inf" or hex texts,
    // whose values would break the ordering of a sort.
    const char* p = text.c_str();
    while (IsSpace(*p))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digits = p;
    while (IsDigit(*p))
        ++p;
    // One digit on either side of the point is enough: ".5" and "5." are numbers, a lone "." or
    // sign reads as 0.
    bool any = p > digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (IsDigit(*p))
            ++p;
        any = any || p > fraction;
    }
    if (!any)
        return 0;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        // An exponent counts only with a digit after it; "5e" and "5e+" both read as 5.
        if (IsDigit(*exponent)) {
            p = exponent;
            while (IsDigit(*p))
                ++p;
        }
    }
    // Only the accepted part is handed over. For "0x1F" that is "0", so strtod does not see the
    // hex form.
    return std::strtod(std::string(start, p).c_str(), nullptr);
}

std::int32_t ReadQuoteInteger(const std::string& text)
{
    const char* p = text.c_str();
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // The cap is one above INT32_MAX because the sign is applied later: a negated 2147483648
        // is exactly INT32_MIN, while a positive one is clamped to 2147483647.
        if (value > static_cast<long long>(INT32_MAX) + 1)
            value = static_cast<long long>(INT32_MAX) + 1; // saturate; more digits change nothing
    }
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

int CompareWatchItems(const CWatchItem& a, const CWatchItem& b, int column, int server)
{
    if (column < 0 || column >= WatchGridColumns(server == 1 ? 1 : 0))
        return 0;
    const ColumnSort& sort = server == 1 ? kRealTimeColumns[column] : kBasicColumns[column];
    if (sort.compare == Compare::PercentChange) // no number sorts first, as the texts without one do
        return CompareValues(PercentChange(a).value_or(0), PercentChange(b).value_or(0));
    const std::string& left = a.*sort.field;
    const std::string& right = b.*sort.field;
    switch (sort.compare) {
    case Compare::Text:
        return CompareText(left, right);
    case Compare::Number:
        return CompareValues(ReadQuoteNumber(left), ReadQuoteNumber(right));
    case Compare::Integer:
        return CompareValues(ReadQuoteInteger(left), ReadQuoteInteger(right));
    case Compare::DateOrTime:
        return CompareDateOrTime(left, right);
    case Compare::PercentChange:
        break;
    }
    return 0;
}

bool SortWatchList(CWatchList* list, int column, int server, bool descending)
{
    if (list == nullptr || column < 0 || column >= WatchGridColumns(server == 1 ? 1 : 0))
        return false;
    // Stable both ways: items that compare equal keep their order.
    std::stable_sort(
        list->m_items.begin(), list->m_items.end(),
        [column, server, descending](const std::unique_ptr<CWatchItem>& a, const std::unique_ptr<CWatchItem>& b) {
            const int order = CompareWatchItems(*a, *b, column, server);
            return descending ? order > 0 : order < 0;
        });
    return true;
}

} // namespace crv
