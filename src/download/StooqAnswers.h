#pragma once

#include "download/ServiceAnswer.h"

#include <string>
#include <string_view>
#include <vector>

namespace crv {

// The stooq service's symbols and answers, read from bytes.

// The service's spelling of a symbol: lower case; a bare symbol without a dot gets
// the ".us" of the American exchanges; an index keeps its "^" and gets no suffix
// (IBM gives ibm.us, BMW.DE gives bmw.de, ^SPX gives ^spx).
std::string StooqSymbol(std::string_view symbol);

// A history answer: CSV "Date,Open,High,Low,Close,Volume", ISO dates, oldest first,
// no adjusted close. "Exceeded the daily hits limit" is a rate limit, "No data" an
// unknown symbol, text naming the API key a key refusal; an error status tells by itself.
HistoryAnswer ReadStooqHistory(std::string_view body, long status);

// A quote answer for the symbols asked (in the program's spelling): CSV
// "Symbol,Date,Time,Open,High,Low,Close,Volume", "N/D" where a value is missing. Every
// symbol asked gets a quote, empty when the answer has no line for it.
QuotesAnswer ReadStooqQuotes(std::string_view body, long status, const std::vector<std::string>& symbols);

} // namespace crv
