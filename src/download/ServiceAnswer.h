#pragma once

#include "pricehistory/HistoryDay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crv {

// What kind of refusal a data service answered with instead of data.
enum class ServiceFault {
    None,
    RateLimit,     // the quota of requests is spent
    KeyRejected,   // the API key is missing or wrong
    UnknownSymbol, // the service has no data for the symbol
    ServiceDown,   // an error status of the service itself
    Unreadable,    // an answer in no form the provider knows
};

// A refusal, with the service's own words (one line, cut to a readable length).
struct ServiceComplaint {
    ServiceFault fault = ServiceFault::None;
    std::string said;
    explicit operator bool() const { return fault != ServiceFault::None; }
};

// A history answer read: the days in the answer's order and the columns it had, or
// the complaint the service made instead.
struct HistoryAnswer {
    std::vector<HistoryDay> days;
    HistoryColumns columns;
    ServiceComplaint complaint;
};

// One symbol's quote of the day. A value the service did not give is empty.
struct DayQuote {
    std::string symbol; // as the program asked for it, not as the service spells it
    std::optional<double> last;
    std::optional<double> change;
    std::optional<double> open;
    std::optional<double> high;
    std::optional<double> low;
    std::optional<std::int64_t> volume;
    int year = 0; // 0 when the service gave no date
    int month = 0;
    int day = 0;
    std::string time; // as the service wrote it, "" when it gave none
};

// An empty quote of the symbol.
DayQuote QuoteOf(const std::string& symbol);

struct QuotesAnswer {
    std::vector<DayQuote> quotes;
    ServiceComplaint complaint;
};

// A fault for an HTTP error status: 429 rate limit, 401 and 403 key, 404 unknown
// symbol, 5xx service down, other non-2xx unreadable; None for 2xx.
ServiceFault FaultOfStatus(long status);

// The first line of a body, without control bytes, cut to 200 characters: what a
// message may quote of an answer.
std::string SaidText(std::string_view body);

} // namespace crv
