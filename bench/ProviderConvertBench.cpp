// A 50-year history (12,600 trading days) of each data service, from the bytes of its
// answer to the .stk cache text: the work a fetch does between the network and the disk.
#include "download/AlphaVantageAnswers.h"
#include "download/StooqAnswers.h"
#include "download/YahooAnswers.h"
#include "pricehistory/HistoryCacheText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kDays = 12600;

struct Day {
    int year, month, day;
    double open, high, low, close, adjClose;
    long long volume;
    long long timestamp;
};

// Trading days from 1975 on, with prices of the kinds the services send: four decimals
// for the CSV services, binary fractions of float origin for the chart service.
std::vector<Day> MakeDays()
{
    std::vector<Day> days;
    double price = 20.0;
    long long moment = 157766400 + 14 * 3600 + 30 * 60; // 1975-01-01 14:30 UTC
    int year = 1975, month = 1, day = 1;
    static const int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; static_cast<int>(days.size()) < kDays; ++i) {
        const int weekday = (i + 3) % 7; // 1975-01-01 was a Wednesday
        if (weekday != 0 && weekday != 6) {
            price += ((i * 7919) % 13 - 6) * 0.0137;
            if (price < 5)
                price = 50;
            const double open = static_cast<float>(price), high = static_cast<float>(price * 1.011);
            const double low = static_cast<float>(price * 0.989), close = static_cast<float>(price * 1.002);
            days.push_back({year, month, day, open, high, low, close, static_cast<float>(close * 0.93),
                            1000000 + i * 37LL, moment});
        }
        moment += 86400;
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        if (++day > kLength[month - 1] + (month == 2 && leap ? 1 : 0)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return days;
}

std::string Iso(const Day& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string CsvLine(const Day& d)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s,%.4f,%.4f,%.4f,%.4f,%lld\r\n", Iso(d).c_str(), d.open, d.high, d.low, d.close,
                  d.volume);
    return text;
}

std::string StooqAnswer()
{
    std::string body = "Date,Open,High,Low,Close,Volume\r\n";
    for (const Day& d : MakeDays())
        body += CsvLine(d);
    return body;
}

std::string AlphaVantageAnswer()
{
    const std::vector<Day> days = MakeDays();
    std::string body = "timestamp,open,high,low,close,volume\r\n";
    for (auto d = days.rbegin(); d != days.rend(); ++d)
        body += CsvLine(*d);
    return body;
}

std::string YahooAnswer()
{
    const std::vector<Day> days = MakeDays();
    std::string timestamps, open, high, low, close, volume, adjusted;
    const auto add = [](std::string& list, const std::string& value) {
        if (!list.empty())
            list += ',';
        list += value;
    };
    char text[64];
    const auto number = [&text](double value) {
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day& d = days[i];
        add(timestamps, std::to_string(d.timestamp));
        // Now and then a day without prices, as the service sends them.
        const bool gap = i % 500 == 250;
        add(open, gap ? "null" : number(d.open));
        add(high, gap ? "null" : number(d.high));
        add(low, gap ? "null" : number(d.low));
        add(close, gap ? "null" : number(d.close));
        add(volume, gap ? "null" : std::to_string(d.volume));
        add(adjusted, gap ? "null" : number(d.adjClose));
    }
    return R"({"chart":{"result":[{"meta":{"currency":"USD","symbol":"IBM","regularMarketPrice":)" +
           number(days.back().close) +
           R"(,"chartPreviousClose":19.5,"gmtoffset":-14400,"exchangeTimezoneName":"America/New_York"},)"
           R"("timestamp":[)" +
           timestamps + R"(],"indicators":{"quote":[{"open":[)" + open + "],\"high\":[" + high + "],\"low\":[" + low +
           "],\"close\":[" + close + "],\"volume\":[" + volume + "]}],\"adjclose\":[{\"adjclose\":[" + adjusted +
           "]}]}}],\"error\":null}}";
}

template <typename Read> void Convert(benchmark::State& state, const std::string& answer, Read read)
{
    std::size_t bytes = 0, days = 0;
    for (auto _ : state) {
        crv::HistoryAnswer history = read(answer);
        days = history.days.size();
        const std::string text = crv::HistoryCacheText(std::move(history.days), history.columns);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["days"] = static_cast<double>(days);
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    state.counters["stk_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}

void StooqToCacheText(benchmark::State& state)
{
    const std::string answer = StooqAnswer();
    Convert(state, answer, [](const std::string& body) { return crv::ReadStooqHistory(body, 200); });
}

void AlphaVantageToCacheText(benchmark::State& state)
{
    const std::string answer = AlphaVantageAnswer();
    Convert(state, answer, [](const std::string& body) { return crv::ReadAlphaVantageHistory(body, 200); });
}

void YahooToCacheText(benchmark::State& state)
{
    const std::string answer = YahooAnswer();
    Convert(state, answer, [](const std::string& body) { return crv::ReadYahooChart(body, 200, "IBM").history; });
}

} // namespace

BENCHMARK(StooqToCacheText)->Unit(benchmark::kMillisecond);
BENCHMARK(AlphaVantageToCacheText)->Unit(benchmark::kMillisecond);
BENCHMARK(YahooToCacheText)->Unit(benchmark::kMillisecond);
