#include "download/Provider.h"

#include "download/AlphaVantageAnswers.h"
#include "download/QuoteService.h"
#include "download/StooqAnswers.h"
#include "download/YahooAnswers.h"
#include "platform/Text.h"
#include "watch/QuoteRequest.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace crv {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The first day asked for: the same calendar day the set years back, or a day before
// any service's oldest data.
RequestDate FirstDay(const RequestDate& today, int years)
{
    // Some indices go back to the 18th century on stooq.
    if (years == kAllHistory)
        return {1700, 1, 1};
    return {today.year - years, today.month, today.day};
}

std::string Yyyymmdd(const RequestDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::string QuoteNumber(double value, bool sign = false)
{
    char text[64];
    std::snprintf(text, sizeof text, sign ? "%+.4f" : "%.4f", value);
    std::string number = text;
    // At least two decimals, as the classic service wrote prices; no trailing zeros beyond.
    while (number.size() > 3 && number.back() == '0' && number[number.size() - 3] != '.')
        number.pop_back();
    return number;
}

} // namespace

Provider::Provider(ProviderSetup setup) : m_setup(std::move(setup))
{
    while (!m_setup.base.empty() && m_setup.base.back() == '/')
        m_setup.base.pop_back();
}

std::string Provider::KeyParameter() const
{
    return m_setup.apiKey.empty() ? std::string() : "&apikey=" + EncodeQuerySymbol(m_setup.apiKey);
}

std::string Provider::HistoryUrl(const std::string& symbol, const RequestDate& today) const
{
    const RequestDate first = FirstDay(today, m_setup.years);
    switch (m_setup.kind) {
    case DataProvider::Stooq:
        return m_setup.base + "/q/d/l/?s=" + EncodeQuerySymbol(StooqSymbol(symbol)) + "&d1=" + Yyyymmdd(first) +
               "&d2=" + Yyyymmdd(today) + "&i=d" + KeyParameter();
    case DataProvider::AlphaVantage:
        // "compact" gives only 100 days: even the two years of the default need "full".
        return m_setup.base + "/query?function=TIME_SERIES_DAILY&symbol=" + EncodeQuerySymbol(UpperCase(symbol)) +
               "&outputsize=full&datatype=csv" + KeyParameter();
    case DataProvider::Yahoo: {
        // The chart service has nothing before the 20th century; 1900 is as far as it is asked.
        const RequestDate start = first.year < 1900 ? RequestDate{1900, 1, 1} : first;
        const std::int64_t from = DaysFromCivil(start.year, start.month, start.day) * 86400;
        // To the end of today wherever the exchange is.
        const std::int64_t to = (DaysFromCivil(today.year, today.month, today.day) + 1) * 86400;
        return m_setup.base + "/v8/finance/chart/" + EncodeQuerySymbol(UpperCase(symbol)) +
               "?period1=" + std::to_string(from) + "&period2=" + std::to_string(to) + "&interval=1d";
    }
    case DataProvider::Classic:
        break;
    }
    return {};
}

std::vector<ProviderQuoteRequest> Provider::QuoteRequests(const std::vector<std::string>& symbols,
                                                          const RequestDate& today) const
{
    std::vector<ProviderQuoteRequest> requests;
    switch (m_setup.kind) {
    case DataProvider::Stooq: {
        std::string list;
        for (const std::string& symbol : symbols)
            list += (list.empty() ? "" : "+") + EncodeQuerySymbol(StooqSymbol(symbol));
        requests.push_back({m_setup.base + "/q/l/?s=" + list + "&f=sd2t2ohlcv&h&e=csv" + KeyParameter(), symbols});
        break;
    }
    case DataProvider::AlphaVantage:
        for (const std::string& symbol : symbols)
            requests.push_back({m_setup.base + "/query?function=GLOBAL_QUOTE&symbol=" +
                                    EncodeQuerySymbol(UpperCase(symbol)) + "&datatype=csv" + KeyParameter(),
                                {symbol}});
        break;
    case DataProvider::Yahoo: {
        // A week back: the day before the newest gives the change.
        const std::int64_t day = DaysFromCivil(today.year, today.month, today.day);
        for (const std::string& symbol : symbols)
            requests.push_back({m_setup.base + "/v8/finance/chart/" + EncodeQuerySymbol(UpperCase(symbol)) +
                                    "?period1=" + std::to_string((day - 7) * 86400) +
                                    "&period2=" + std::to_string((day + 1) * 86400) + "&interval=1d",
                                {symbol}});
        break;
    }
    case DataProvider::Classic:
        break;
    }
    return requests;
}

std::string Provider::UserAgent(const std::string& programAgent) const
{
    // The chart service turns away clients that do not look like a browser.
    if (m_setup.kind == DataProvider::Yahoo)
        return "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Safari/537.36";
    return programAgent;
}

HistoryAnswer Provider::ReadHistory(std::string_view body, long status, const RequestDate& today) const
{
    HistoryAnswer answer;
    switch (m_setup.kind) {
    case DataProvider::Stooq:
        answer = ReadStooqHistory(body, status);
        break;
    case DataProvider::AlphaVantage:
        answer = ReadAlphaVantageHistory(body, status);
        break;
    case DataProvider::Yahoo:
        answer = ReadYahooChart(body, status, {}).history;
        break;
    case DataProvider::Classic:
        answer.complaint = {ServiceFault::Unreadable, "not a provider's answer"};
        break;
    }
    if (m_setup.years != kAllHistory && !answer.complaint) {
        const auto first = std::make_tuple(today.year - m_setup.years, today.month, today.day);
        std::erase_if(answer.days,
                      [&](const HistoryDay& d) { return std::make_tuple(d.year, d.month, d.day) < first; });
        if (answer.days.empty())
            answer.complaint = {ServiceFault::UnknownSymbol, "no prices in the years asked for"};
    }
    return answer;
}

QuotesAnswer Provider::ReadQuotes(std::string_view body, long status, const ProviderQuoteRequest& request) const
{
    const std::string symbol = request.symbols.empty() ? std::string() : request.symbols.front();
    switch (m_setup.kind) {
    case DataProvider::Stooq:
        return ReadStooqQuotes(body, status, request.symbols);
    case DataProvider::AlphaVantage:
        return ReadAlphaVantageQuote(body, status, symbol);
    case DataProvider::Yahoo: {
        YahooChart chart = ReadYahooChart(body, status, symbol);
        QuotesAnswer answer;
        answer.quotes.push_back(std::move(chart.quote));
        // A chart without days still has a quote in its meta: only a refusal counts.
        answer.complaint = chart.refusal;
        return answer;
    }
    case DataProvider::Classic:
        break;
    }
    return {};
}

std::string MaskKeys(std::string_view text)
{
    std::string masked(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::size_t at = 0;
    while ((at = lower.find("apikey=", at)) != std::string::npos) {
        const std::size_t start = at + 7;
        std::size_t end = start;
        while (end < lower.size() && lower[end] != '&' && lower[end] != ' ' && lower[end] != '#' && lower[end] != '"' &&
               lower[end] != '\'' && lower[end] != '\n' && lower[end] != '\r' && lower[end] != ')')
            ++end;
        masked.replace(start, end - start, "***");
        lower.replace(start, end - start, "***");
        at = start + 3;
    }
    return masked;
}

std::string BasicAnswerLine(const DayQuote& quote)
{
    const std::string symbol = "\"" + UpperCase(quote.symbol) + "\"";
    if (!quote.last)
        return symbol + ",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A";
    const auto value = [](const std::optional<double>& v) { return v ? QuoteNumber(*v) : std::string("N/A"); };
    std::string date = "N/A";
    if (quote.year != 0)
        date = std::to_string(quote.month) + "/" + std::to_string(quote.day) + "/" + std::to_string(quote.year);
    // The quoted fields must not hold a quote or a comma of their own.
    std::string time = quote.time.empty() ? "N/A" : quote.time;
    std::erase_if(time, [](char c) { return c == '"' || c == ',' || static_cast<unsigned char>(c) < 0x20; });
    return symbol + "," + QuoteNumber(*quote.last) + ",\"" + date + "\",\"" + time + "\"," +
           (quote.change ? QuoteNumber(*quote.change, true) : std::string("N/A")) + "," + value(quote.open) + "," +
           value(quote.high) + "," + value(quote.low) + "," +
           (quote.volume ? std::to_string(*quote.volume) : std::string("N/A"));
}

} // namespace crv
