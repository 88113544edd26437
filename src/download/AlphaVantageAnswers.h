#pragma once

#include "download/ServiceAnswer.h"

#include <string>
#include <string_view>

namespace crv {

// The Alpha Vantage service's answers, read from bytes.

// A refusal, which the service sends as JSON even when CSV was asked:
// {"Information": ...} and {"Note": ...} about the request limit (or the key, when
// they name it), {"Error Message": ...} about the symbol (or the key). Nothing for a
// body that is no such object.
ServiceComplaint AlphaVantageComplaint(std::string_view body, long status);

// A history answer of TIME_SERIES_DAILY as CSV: "timestamp,open,high,low,close,volume",
// newest first, no adjusted close.
HistoryAnswer ReadAlphaVantageHistory(std::string_view body, long status);

// A GLOBAL_QUOTE answer as CSV for one symbol (in the program's spelling):
// "symbol,open,high,low,price,volume,latestDay,previousClose,change,changePercent".
// A header without a line is a symbol the service does not know: an empty quote.
QuotesAnswer ReadAlphaVantageQuote(std::string_view body, long status, const std::string& symbol);

} // namespace crv
