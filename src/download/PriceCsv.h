#pragma once

#include "download/ServiceAnswer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// The comma-separated answers of the data services, read from bytes: field helpers
// and the reader of a daily price table.

// The fields of one line split at commas; double quotes around a field are dropped
// (the services quote no commas).
std::vector<std::string_view> CsvFields(std::string_view line);
// The same into a vector the caller keeps, so that a long table allocates once.
void SplitCsvLine(std::string_view line, std::vector<std::string_view>& fields);

// "YYYY-MM-DD" as year, month, day when it is a calendar date.
struct CsvDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
std::optional<CsvDate> ParseIsoDate(std::string_view text);

// A finite decimal number ("170.25", "-1.5", "1e3"); nothing for "N/D", "", "null".
std::optional<double> ParseDecimal(std::string_view text);
// A whole number of shares; a fraction is cut, a negative or unreadable one is nothing.
std::optional<std::int64_t> ParseShares(std::string_view text);

// Whether the first line of the body is a header naming a date and a close column.
bool HasPriceHeader(std::string_view body);

// A daily price table: a header naming its columns (letter case ignored; the date as
// "Date" or "timestamp", "Open", "High", "Low", "Close", "Volume", "Adj Close"), then
// one day a line in either order. A line whose date is no calendar date or whose open,
// high, low or close is not a number is left out; a missing volume counts as 0.
// Columns without a header name give HistoryColumns false.
HistoryAnswer ReadPriceCsv(std::string_view body);

} // namespace crv
