#include "ProviderForms.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

std::string Price(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string Iso(const CivilDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// A classic history line "1-Apr-05,open,high,low,close[,volume],adj".
bool ReadClassicLine(const std::string& line, bool volume, CivilDate& date, double prices[5], long long& shares)
{
    static const char* const months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int day = 0, year = 0;
    char month[4] = {};
    if (std::sscanf(line.c_str(), "%d-%3s-%d", &day, month, &year) != 3 || std::strlen(month) != 3)
        return false;
    const char* found = std::strstr(months, month);
    if (found == nullptr)
        return false;
    // The year as written; the caller gives two digits their century.
    date = {year, static_cast<int>((found - months) / 3 + 1), day};
    const char* cursor = std::strchr(line.c_str(), ',');
    double values[6] = {};
    const int count = volume ? 6 : 5;
    for (int i = 0; i < count; ++i) {
        if (cursor == nullptr)
            return false;
        values[i] = std::atof(cursor + 1);
        cursor = std::strchr(cursor + 1, ',');
    }
    prices[0] = values[0];
    prices[1] = values[1];
    prices[2] = values[2];
    prices[3] = values[3];
    prices[4] = values[count - 1];
    shares = volume ? static_cast<long long>(values[4]) : 0;
    return true;
}

const char* const kStooqLimit = "Exceeded the daily hits limit";
const char* const kAlphaLimit =
    "{\n    \"Information\": \"Thank you for using Alpha Vantage! Our standard API rate limit is 25 requests per "
    "day. Please subscribe to any of the premium plans to instantly remove all daily rate limits.\"\n}";
const char* const kAlphaBadKey =
    "{\n    \"Error Message\": \"the parameter apikey is invalid or missing. Please claim your free API key on "
    "the website.\"\n}";
const char* const kAlphaUnknown =
    "{\n    \"Error Message\": \"Invalid API call. Please retry or visit the documentation for TIME_SERIES_DAILY.\"\n}";

// Seconds since 1970 of a date's midnight UTC.
long long Unix(const CivilDate& date)
{
    return static_cast<long long>(date.DayNumber()) * 86400;
}

// The classic history ends the trading day before its last date: to end on today, ask to tomorrow.
CivilDate Tomorrow(const CivilDate& date)
{
    return CivilDate::FromDayNumber(date.DayNumber() + 1);
}

} // namespace

ProviderForms::ProviderForms(const QuoteAnswers& answers, Settings settings)
    : m_answers(answers), m_settings(std::move(settings))
{
}

std::string ProviderForms::PlainSymbol(const std::string& spelled)
{
    std::string symbol = QuoteAnswers::Upper(spelled);
    if (symbol.size() > 3 && symbol.compare(symbol.size() - 3, 3, ".US") == 0)
        symbol.erase(symbol.size() - 3);
    return symbol;
}

bool ProviderForms::KeyRefused(const std::string& key) const
{
    return !m_settings.apiKey.empty() && key != m_settings.apiKey;
}

bool ProviderForms::RateLimited(const std::string& symbol) const
{
    return m_settings.rateLimited.count(PlainSymbol(symbol)) != 0;
}

std::vector<ProviderForms::Day> ProviderForms::Days(const std::string& symbol, const CivilDate& from,
                                                    const CivilDate& to) const
{
    const std::string classic = m_answers.History(symbol, from, to);
    std::istringstream lines(classic);
    std::string line;
    std::getline(lines, line);
    const bool volume = line.find("Volume") != std::string::npos;
    std::vector<Day> days;
    // The classic text has two-digit years, newest first: the century is the one of the
    // last day asked for, and one less each time the two digits go up again.
    int century = to.year / 100 * 100;
    int previous = to.year % 100;
    while (std::getline(lines, line)) {
        Day day;
        double prices[5];
        if (!ReadClassicLine(line, volume, day.date, prices, day.volume))
            continue;
        if (day.date.year < 100) {
            if (day.date.year > previous)
                century -= 100;
            previous = day.date.year;
            day.date.year += century;
        }
        day.open = prices[0];
        day.high = prices[1];
        day.low = prices[2];
        day.close = prices[3];
        day.adjClose = prices[4];
        days.push_back(day);
    }
    // The classic answer is newest first.
    return {days.rbegin(), days.rend()};
}

ProviderForms::Answer ProviderForms::StooqHistory(const std::string& symbol, const CivilDate& from, const CivilDate& to,
                                                  const std::string& key) const
{
    if (KeyRefused(key))
        return {401, "text/plain", "Unauthorized: the apikey is missing or invalid\n"};
    if (RateLimited(symbol))
        return {200, "text/plain", kStooqLimit};
    const std::vector<Day> days = Days(PlainSymbol(symbol), from, to);
    if (days.empty())
        return {200, "text/plain", "No data"};
    std::string body = "Date,Open,High,Low,Close,Volume\r\n";
    for (const Day& d : days)
        body += Iso(d.date) + "," + Price(d.open) + "," + Price(d.high) + "," + Price(d.low) + "," + Price(d.close) +
                "," + std::to_string(d.volume) + "\r\n";
    return {200, "text/csv", body};
}

ProviderForms::Answer ProviderForms::StooqQuotes(const std::vector<std::string>& spelled, const std::string& key) const
{
    if (KeyRefused(key))
        return {401, "text/plain", "Unauthorized: the apikey is missing or invalid\n"};
    std::string body = "Symbol,Date,Time,Open,High,Low,Close,Volume\r\n";
    for (const std::string& symbol : spelled) {
        if (RateLimited(symbol))
            return {200, "text/plain", kStooqLimit};
        const CivilDate today = m_settings.today;
        const std::vector<Day> days = Days(PlainSymbol(symbol), PreviousTradingDay(today), Tomorrow(today));
        if (days.empty()) {
            body += QuoteAnswers::Upper(symbol) + ",N/D,N/D,N/D,N/D,N/D,N/D,N/D\r\n";
            continue;
        }
        const Day& d = days.back();
        body += QuoteAnswers::Upper(symbol) + "," + Iso(d.date) + ",22:00:09," + Price(d.open) + "," + Price(d.high) +
                "," + Price(d.low) + "," + Price(d.close) + "," + std::to_string(d.volume) + "\r\n";
    }
    return {200, "text/csv", body};
}

ProviderForms::Answer ProviderForms::AlphaVantage(const std::string& function, const std::string& symbol,
                                                  const std::string& outputSize, const std::string& key) const
{
    if (KeyRefused(key))
        return {200, "application/json", kAlphaBadKey};
    if (RateLimited(symbol))
        return {200, "application/json", kAlphaLimit};
    const CivilDate today = m_settings.today;
    if (function == "GLOBAL_QUOTE") {
        std::string body = "symbol,open,high,low,price,volume,latestDay,previousClose,change,changePercent\r\n";
        const std::vector<Day> days =
            Days(PlainSymbol(symbol), CivilDate::FromDayNumber(today.DayNumber() - 7), Tomorrow(today));
        if (days.size() >= 2) {
            const Day& d = days.back();
            const double previous = days[days.size() - 2].close;
            char percent[32];
            std::snprintf(percent, sizeof percent, "%.4f%%", 100.0 * (d.close - previous) / previous);
            body += QuoteAnswers::Upper(symbol) + "," + Price(d.open) + "," + Price(d.high) + "," + Price(d.low) + "," +
                    Price(d.close) + "," + std::to_string(d.volume) + "," + Iso(d.date) + "," + Price(previous) + "," +
                    Price(d.close - previous) + "," + percent + "\r\n";
        }
        return {200, "text/csv", body};
    }
    if (function != "TIME_SERIES_DAILY")
        return {200, "application/json", "{\n    \"Error Message\": \"This API function does not exist.\"\n}"};
    // "full" is twenty years and more; "compact" the last 100 days.
    const bool full = outputSize == "full";
    const std::vector<Day> days = Days(
        PlainSymbol(symbol), full ? CivilDate{1999, 11, 1} : CivilDate::FromDayNumber(today.DayNumber() - 150), today);
    if (days.empty())
        return {200, "application/json", kAlphaUnknown};
    std::string body = "timestamp,open,high,low,close,volume\r\n";
    const std::size_t first = full || days.size() <= 100 ? 0 : days.size() - 100;
    for (std::size_t i = days.size(); i-- > first;) {
        const Day& d = days[i];
        body += Iso(d.date) + "," + Price(d.open) + "," + Price(d.high) + "," + Price(d.low) + "," + Price(d.close) +
                "," + std::to_string(d.volume) + "\r\n";
    }
    return {200, "text/csv", body};
}

ProviderForms::Answer ProviderForms::YahooChart(const std::string& symbol, long long period1, long long period2) const
{
    if (RateLimited(symbol))
        return {429, "text/plain", "Too Many Requests\r\n"};
    const CivilDate from = CivilDate::FromDayNumber(static_cast<long>(period1 / 86400));
    // period2 is the end of the last day asked for.
    const CivilDate to = CivilDate::FromDayNumber(static_cast<long>((period2 - 1) / 86400) + 1);
    const std::vector<Day> days = Days(QuoteAnswers::Upper(symbol), from, to);
    using nlohmann::json;
    if (days.empty()) {
        const json error = {
            {"chart",
             {{"result", nullptr},
              {"error", {{"code", "Not Found"}, {"description", "No data found, symbol may be delisted"}}}}}};
        return {404, "application/json", error.dump()};
    }
    constexpr long long kNewYork = -18000; // the exchange's offset from UTC, winter time
    json timestamps = json::array(), open = json::array(), high = json::array(), low = json::array(),
         close = json::array(), volume = json::array(), adjusted = json::array();
    const bool nulls = m_settings.nullDays.count(QuoteAnswers::Upper(symbol)) != 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day& d = days[i];
        // 9:30 in New York.
        timestamps.push_back(Unix(d.date) + 14 * 3600 + 30 * 60);
        if (nulls && i % 7 == 3) {
            for (json* array : {&open, &high, &low, &close, &volume, &adjusted})
                array->push_back(nullptr);
            continue;
        }
        open.push_back(d.open);
        high.push_back(d.high);
        low.push_back(d.low);
        close.push_back(d.close);
        volume.push_back(d.volume);
        adjusted.push_back(d.adjClose);
    }
    const Day& newest = days.back();
    json meta = {{"currency", "USD"},
                 {"symbol", QuoteAnswers::Upper(symbol)},
                 {"regularMarketPrice", newest.close},
                 {"regularMarketTime", Unix(newest.date) + 21 * 3600},
                 {"chartPreviousClose", days.front().open},
                 {"gmtoffset", kNewYork},
                 {"timezone", "EST"},
                 {"exchangeTimezoneName", "America/New_York"}};
    json result = {
        {"meta", meta},
        {"timestamp", timestamps},
        {"indicators",
         {{"quote",
           json::array({{{"open", open}, {"high", high}, {"low", low}, {"close", close}, {"volume", volume}}})},
          {"adjclose", json::array({{{"adjclose", adjusted}}})}}}};
    const json chart = {{"chart", {{"result", json::array({result})}, {"error", nullptr}}}};
    return {200, "application/json", chart.dump()};
}
