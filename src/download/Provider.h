#pragma once

#include "download/ServiceAnswer.h"
#include "settings/DataProvider.h"

#include <string>
#include <string_view>
#include <vector>

namespace crv {

struct RequestDate;

// What a provider is set up with: the service, its base URL (without a trailing
// slash), the API key ("" for none) and how many years of history to ask for
// (kAllHistory for all).
struct ProviderSetup {
    DataProvider kind = DataProvider::Classic;
    std::string base;
    std::string apiKey;
    int years = kDefaultHistoryYears;
};

// One quote request and the symbols (in the program's spelling) it asks for.
struct ProviderQuoteRequest {
    std::string url;
    std::vector<std::string> symbols;
};

// The requests of one of today's data services for the program's history and quote
// requests, and their answers read back. Pure: it sends nothing. The classic service
// keeps its own requests (QuoteService); this class serves the others.
class Provider {
public:
    explicit Provider(ProviderSetup setup);

    DataProvider Kind() const { return m_setup.kind; }
    const std::string& Base() const { return m_setup.base; }
    bool HasKey() const { return !m_setup.apiKey.empty(); }
    const std::string& Key() const { return m_setup.apiKey; }
    const char* Name() const { return ProviderName(m_setup.kind); }

    // The history of one symbol from the set number of years before today to today.
    std::string HistoryUrl(const std::string& symbol, const RequestDate& today) const;
    // The day's quotes of the symbols: one request for all (stooq) or one a symbol.
    std::vector<ProviderQuoteRequest> QuoteRequests(const std::vector<std::string>& symbols,
                                                    const RequestDate& today) const;
    // The user agent the service wants: a browser's for yahoo, else the program's.
    std::string UserAgent(const std::string& programAgent) const;

    // A history answer read; days before the set years are left out.
    HistoryAnswer ReadHistory(std::string_view body, long status, const RequestDate& today) const;
    // A quote answer of one of the requests read: one quote per symbol it asked for.
    QuotesAnswer ReadQuotes(std::string_view body, long status, const ProviderQuoteRequest& request) const;

private:
    std::string KeyParameter() const;
    ProviderSetup m_setup;
};

// The text with the value of every "apikey=" (letter case ignored) replaced by
// "***": for any URL or line that is shown or logged.
std::string MaskKeys(std::string_view text);

// One line of the classic service's basic quote answer (field list sl1d1t1c1ohgv) for
// a quote: "SYM",last,"M/D/YYYY","h:mmpm",change,open,high,low,volume, "N/A" for what
// the quote lacks; the line of an unknown symbol when it has no last price.
std::string BasicAnswerLine(const DayQuote& quote);

} // namespace crv
