#pragma once

#include "download/ServiceAnswer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace crv {

// The Yahoo chart service's answers (/v8/finance/chart/SYMBOL), read from bytes.

// What one chart answer holds: the days and the day's quote made from its "meta".
struct YahooChart {
    HistoryAnswer history; // its complaint also says when the answer has no day
    DayQuote quote;
    ServiceComplaint refusal; // what the service refused with, if it did
};

// JSON chart.result[0] with timestamp[], indicators.quote[0].open/high/low/close/
// volume[], indicators.adjclose[0].adjclose[] and meta. A day is dated in the
// exchange's own time (timestamp + meta.gmtoffset); a day with a null price is left
// out, a null volume is 0. The quote: meta.regularMarketPrice, its change from the
// day before (or from meta.chartPreviousClose), the newest day's open, high, low and
// volume when it is the quote's day. chart.error.description is the complaint, with
// the fault the status gives (404 unknown symbol, 429 rate limit).
YahooChart ReadYahooChart(std::string_view body, long status, const std::string& symbol);

// Year, month and day of a moment in seconds since 1970 shifted by an offset in seconds.
void CivilDateOf(std::int64_t seconds, std::int64_t offset, int& year, int& month, int& day);

} // namespace crv
