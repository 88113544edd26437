#include "download/YahooAnswers.h"

#include "download/YahooChartJson.h"

#include <cmath>
#include <cstdio>

namespace crv {

namespace {

std::optional<double> At(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() && !std::isnan(values[i]) ? std::optional<double>(values[i]) : std::nullopt;
}

// The exchange's clock time, as the classic answers write it ("4:00pm").
std::string ClockText(std::int64_t seconds, std::int64_t offset)
{
    const std::int64_t local = seconds + offset;
    const int minutes = static_cast<int>(((local % 86400) + 86400) % 86400 / 60);
    const int hour = minutes / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d%s", hour % 12 == 0 ? 12 : hour % 12, minutes % 60,
                  hour < 12 ? "am" : "pm");
    return text;
}

// A moment the calendar can hold: far outside the years 1..9999 is no date.
bool Plausible(double seconds)
{
    return seconds > -62135596800.0 && seconds < 253402300800.0;
}

void FillQuote(const YahooChartJson& json, const HistoryAnswer& history, std::int64_t offset, DayQuote& day)
{
    day.last = json.regularMarketPrice;
    if (json.regularMarketTime && Plausible(*json.regularMarketTime)) {
        const auto time = static_cast<std::int64_t>(*json.regularMarketTime);
        CivilDateOf(time, offset, day.year, day.month, day.day);
        day.time = ClockText(time, offset);
    }
    if (!history.days.empty()) {
        const HistoryDay& newest = history.days.back();
        if (day.year == 0) {
            day.year = newest.year;
            day.month = newest.month;
            day.day = newest.day;
        }
        if (!day.last)
            day.last = newest.close;
        if (newest.year == day.year && newest.month == day.month && newest.day == day.day) {
            day.open = newest.open;
            day.high = newest.high;
            day.low = newest.low;
            if (history.columns.volume)
                day.volume = newest.volume;
            if (history.days.size() >= 2)
                day.change = *day.last - history.days[history.days.size() - 2].close;
        }
    }
    if (!day.change && day.last && json.chartPreviousClose)
        day.change = *day.last - *json.chartPreviousClose;
    if (!day.high)
        day.high = json.regularMarketDayHigh;
    if (!day.low)
        day.low = json.regularMarketDayLow;
    if (!day.volume && json.regularMarketVolume && *json.regularMarketVolume >= 0 && *json.regularMarketVolume < 9.2e18)
        day.volume = static_cast<std::int64_t>(*json.regularMarketVolume);
}

} // namespace

void CivilDateOf(std::int64_t seconds, std::int64_t offset, int& year, int& month, int& day)
{
    // Days from 1970-01-01, rounded towards the past; then the civil date of that day.
    const std::int64_t local = seconds + offset;
    std::int64_t z = local / 86400 - (local % 86400 < 0 ? 1 : 0);
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

YahooChart ReadYahooChart(std::string_view body, long status, const std::string& symbol)
{
    YahooChart chart;
    chart.quote.symbol = symbol;
    HistoryAnswer& history = chart.history;
    const ServiceFault byStatus = FaultOfStatus(status);
    const YahooChartJson json = ParseYahooChartJson(body);
    if (json.error)
        chart.refusal = {byStatus == ServiceFault::None ? ServiceFault::UnknownSymbol : byStatus,
                         SaidText(*json.error)};
    else if (!json.parsed || !json.result || byStatus != ServiceFault::None)
        chart.refusal = {byStatus == ServiceFault::None ? ServiceFault::Unreadable : byStatus, SaidText(body)};
    if (chart.refusal) {
        history.complaint = chart.refusal;
        return chart;
    }

    const std::int64_t offset = json.gmtoffset && *json.gmtoffset > -86400 && *json.gmtoffset < 86400
                                    ? static_cast<std::int64_t>(*json.gmtoffset)
                                    : 0;
    history.columns.volume = json.hasVolume;
    history.columns.adjClose = json.hasAdjclose;
    history.days.reserve(json.timestamp.size());
    for (std::size_t i = 0; i < json.timestamp.size(); ++i) {
        const std::optional<double> when = At(json.timestamp, i);
        const std::optional<double> o = At(json.open, i), h = At(json.high, i), l = At(json.low, i),
                                    c = At(json.close, i);
        if (!when || !Plausible(*when) || !o || !h || !l || !c)
            continue;
        HistoryDay day{0, 0, 0, *o, *h, *l, *c, 0, 0};
        CivilDateOf(static_cast<std::int64_t>(*when), offset, day.year, day.month, day.day);
        if (history.columns.volume) {
            const std::optional<double> v = At(json.volume, i);
            day.volume = v && *v >= 0 && *v < 9.2e18 ? static_cast<std::int64_t>(*v) : 0;
        }
        if (history.columns.adjClose) {
            const std::optional<double> a = At(json.adjclose, i);
            if (!a)
                continue;
            day.adjClose = *a;
        }
        history.days.push_back(day);
    }
    FillQuote(json, history, offset, chart.quote);
    if (history.days.empty())
        history.complaint = {ServiceFault::UnknownSymbol, "no prices in the answer"};
    return chart;
}

} // namespace crv
