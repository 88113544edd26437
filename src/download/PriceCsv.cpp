#include "download/PriceCsv.h"

#include "platform/Tokenizer.h"
#include "pricehistory/HistoryCacheText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace crv {

namespace {

bool SameLetters(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

int Digits(std::string_view text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

enum Column { kDate, kOpen, kHigh, kLow, kClose, kVolume, kAdjClose, kColumnCount };

int ColumnOfName(std::string_view name)
{
    static const std::pair<const char*, int> kNames[] = {
        {"date", kDate},
        {"timestamp", kDate},
        {"open", kOpen},
        {"high", kHigh},
        {"low", kLow},
        {"close", kClose},
        {"volume", kVolume},
        {"adj close", kAdjClose},
        {"adj. close*", kAdjClose},
        {"adjusted_close", kAdjClose},
    };
    name = Trimmed(name);
    for (const auto& [text, column] : kNames)
        if (SameLetters(name, text))
            return column;
    return -1;
}

// Where each column stands in a line, -1 for one the header lacks.
std::array<int, kColumnCount> ColumnPositions(std::string_view header)
{
    std::array<int, kColumnCount> positions;
    positions.fill(-1);
    // A byte-order mark before the first name is no part of it.
    if (header.substr(0, 3) == "\xEF\xBB\xBF")
        header.remove_prefix(3);
    // The names as SplitCsvLine gives them, one after the other: a header of any
    // length costs no allocation.
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        const std::size_t end = header.find(',', start);
        std::string_view name =
            header.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        const int column = ColumnOfName(name);
        if (column >= 0 && positions[static_cast<std::size_t>(column)] < 0)
            positions[static_cast<std::size_t>(column)] = i;
        if (end == std::string_view::npos)
            return positions;
        start = end + 1;
    }
}

std::string_view FirstLine(std::string_view body)
{
    LineSplitter lines(body);
    std::string_view line;
    return lines.Next(line) ? line : std::string_view();
}

} // namespace

std::vector<std::string_view> CsvFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    SplitCsvLine(line, fields);
    return fields;
}

void SplitCsvLine(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(',', start);
        std::string_view field =
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = field.substr(1, field.size() - 2);
        fields.push_back(field);
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

std::optional<CsvDate> ParseIsoDate(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const CsvDate date{Digits(text.substr(0, 4)), Digits(text.substr(5, 2)), Digits(text.substr(8, 2))};
    if (!IsCalendarDate(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

std::optional<double> ParseDecimal(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Plain prices of at most 15 digits: the digits as an integer below 2^53 over a
    // power of ten up to 10^15, both exact, give in one correctly rounded division the
    // double that from_chars gives, many times faster.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!text.empty() && text.size() <= 16) {
        std::uint64_t digits = 0;
        int count = 0, fraction = -1;
        bool plain = true;
        for (const char c : text) {
            if (c == '.' && fraction < 0) {
                fraction = 0;
            } else if (c >= '0' && c <= '9') {
                digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
                ++count;
                fraction += fraction >= 0 ? 1 : 0;
            } else {
                plain = false;
                break;
            }
        }
        if (plain && count > 0 && count <= 15)
            return static_cast<double>(digits) / kPowersOfTen[fraction < 0 ? 0 : fraction];
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseShares(std::string_view text)
{
    const std::optional<double> value = ParseDecimal(text);
    if (!value || *value < 0 || *value >= 9.2e18)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

bool HasPriceHeader(std::string_view body)
{
    const auto positions = ColumnPositions(FirstLine(body));
    return positions[kDate] >= 0 && positions[kClose] >= 0;
}

HistoryAnswer ReadPriceCsv(std::string_view body)
{
    HistoryAnswer answer;
    LineSplitter lines(body);
    std::string_view line;
    if (!lines.Next(line))
        return answer;
    const auto positions = ColumnPositions(line);
    answer.columns.volume = positions[kVolume] >= 0;
    answer.columns.adjClose = positions[kAdjClose] >= 0;
    if (positions[kDate] < 0 || positions[kClose] < 0)
        return answer;
    answer.days.reserve(body.size() / 48);
    std::vector<std::string_view> fields;
    while (lines.Next(line)) {
        if (line.empty())
            continue;
        SplitCsvLine(line, fields);
        const auto field = [&](int column) -> std::string_view {
            const int at = positions[static_cast<std::size_t>(column)];
            return at >= 0 && static_cast<std::size_t>(at) < fields.size() ? fields[static_cast<std::size_t>(at)]
                                                                           : std::string_view();
        };
        const std::optional<CsvDate> date = ParseIsoDate(field(kDate));
        const std::optional<double> close = ParseDecimal(field(kClose));
        if (!date || !close)
            continue;
        // A table without open, high or low gives the close for them, as a line chart has it.
        const auto price = [&](int column) -> std::optional<double> {
            return positions[static_cast<std::size_t>(column)] < 0 ? close : ParseDecimal(field(column));
        };
        const std::optional<double> open = price(kOpen), high = price(kHigh), low = price(kLow);
        if (!open || !high || !low)
            continue;
        HistoryDay day{date->year, date->month, date->day, *open, *high, *low, *close, 0, 0};
        if (answer.columns.volume)
            day.volume = ParseShares(field(kVolume)).value_or(0);
        if (answer.columns.adjClose) {
            const std::optional<double> adjusted = ParseDecimal(field(kAdjClose));
            if (!adjusted)
                continue;
            day.adjClose = *adjusted;
        }
        answer.days.push_back(day);
    }
    return answer;
}

} // namespace crv
