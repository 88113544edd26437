#pragma once

#include "QuoteAnswers.h"

#include <set>
#include <string>
#include <vector>

// The answers of today's data services (stooq, Alpha Vantage, Yahoo's chart service)
// made from the same days as the classic answers, with their refusals.
class ProviderForms {
public:
    struct Answer {
        int status = 200;
        std::string contentType = "text/csv";
        std::string body;
    };
    struct Settings {
        std::set<std::string> rateLimited; // upper-cased symbols answered with the service's spent-quota form
        std::set<std::string> nullDays;    // upper-cased symbols whose chart has days of nulls
        std::string apiKey;                // when set, requests with another key are refused
        CivilDate today;                   // the day of the quotes
    };

    ProviderForms(const QuoteAnswers& answers, Settings settings);

    // The symbol of the classic answers for a service's spelling: upper case, without
    // stooq's ".us" ("ibm.us" gives IBM).
    static std::string PlainSymbol(const std::string& spelled);

    // stooq: /q/d/l/?s=ibm.us&d1=YYYYMMDD&d2=YYYYMMDD&i=d[&apikey=K]
    Answer StooqHistory(const std::string& symbol, const CivilDate& from, const CivilDate& to,
                        const std::string& key) const;
    // stooq: /q/l/?s=ibm.us+msft.us&f=sd2t2ohlcv&h&e=csv
    Answer StooqQuotes(const std::vector<std::string>& spelled, const std::string& key) const;
    // Alpha Vantage: /query?function=TIME_SERIES_DAILY|GLOBAL_QUOTE&symbol=S&datatype=csv&apikey=K
    Answer AlphaVantage(const std::string& function, const std::string& symbol, const std::string& outputSize,
                        const std::string& key) const;
    // Yahoo: /v8/finance/chart/SYMBOL?period1=UNIX&period2=UNIX&interval=1d
    Answer YahooChart(const std::string& symbol, long long period1, long long period2) const;

private:
    struct Day {
        CivilDate date;
        double open = 0, high = 0, low = 0, close = 0, adjClose = 0;
        long long volume = 0;
    };
    // The days of the classic history from..to, oldest first; empty for an unknown symbol.
    std::vector<Day> Days(const std::string& symbol, const CivilDate& from, const CivilDate& to) const;
    bool KeyRefused(const std::string& key) const;
    bool RateLimited(const std::string& symbol) const;

    const QuoteAnswers& m_answers;
    Settings m_settings;
};
