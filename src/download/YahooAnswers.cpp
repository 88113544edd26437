#include "download/YahooAnswers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <variant>

namespace crv {

namespace {

using nlohmann::json;

// The element at a path of keys and indices, or null when any step is missing.
const json* At(const json& root, std::initializer_list<std::variant<const char*, std::size_t>> path)
{
    const json* node = &root;
    for (const auto& step : path) {
        if (std::holds_alternative<const char*>(step)) {
            if (!node->is_object())
                return nullptr;
            const auto found = node->find(std::get<const char*>(step));
            if (found == node->end())
                return nullptr;
            node = &*found;
        } else {
            const std::size_t index = std::get<std::size_t>(step);
            if (!node->is_array() || index >= node->size())
                return nullptr;
            node = &(*node)[index];
        }
    }
    return node;
}

std::optional<double> NumberAt(const json* array, std::size_t i)
{
    if (array == nullptr || !array->is_array() || i >= array->size())
        return std::nullopt;
    const json& value = (*array)[i];
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<double> MetaNumber(const json* meta, const char* key)
{
    if (meta == nullptr || !meta->is_object())
        return std::nullopt;
    const auto found = meta->find(key);
    if (found == meta->end() || !found->is_number())
        return std::nullopt;
    return found->get<double>();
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
    const json root = json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        history.complaint = {byStatus == ServiceFault::None ? ServiceFault::Unreadable : byStatus, SaidText(body)};
        chart.refusal = history.complaint;
        return chart;
    }
    const json* error = At(root, {"chart", "error"});
    const json* result = At(root, {"chart", "result", std::size_t{0}});
    if (error != nullptr && !error->is_null()) {
        const json* description = At(*error, {"description"});
        const std::string said =
            description != nullptr && description->is_string() ? description->get<std::string>() : error->dump();
        history.complaint = {byStatus == ServiceFault::None ? ServiceFault::UnknownSymbol : byStatus, SaidText(said)};
        chart.refusal = history.complaint;
        return chart;
    }
    if (byStatus != ServiceFault::None || result == nullptr || !result->is_object()) {
        history.complaint = {byStatus == ServiceFault::None ? ServiceFault::Unreadable : byStatus, SaidText(body)};
        chart.refusal = history.complaint;
        return chart;
    }

    const json* meta = At(*result, {"meta"});
    const std::int64_t offset = static_cast<std::int64_t>(MetaNumber(meta, "gmtoffset").value_or(0));
    const json* timestamps = At(*result, {"timestamp"});
    const json* quote = At(*result, {"indicators", "quote", std::size_t{0}});
    const json* open = quote ? At(*quote, {"open"}) : nullptr;
    const json* high = quote ? At(*quote, {"high"}) : nullptr;
    const json* low = quote ? At(*quote, {"low"}) : nullptr;
    const json* close = quote ? At(*quote, {"close"}) : nullptr;
    const json* volume = quote ? At(*quote, {"volume"}) : nullptr;
    const json* adjusted = At(*result, {"indicators", "adjclose", std::size_t{0}, "adjclose"});
    history.columns.volume = volume != nullptr && volume->is_array();
    history.columns.adjClose = adjusted != nullptr && adjusted->is_array();

    const std::size_t count = timestamps != nullptr && timestamps->is_array() ? timestamps->size() : 0;
    history.days.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<double> when = NumberAt(timestamps, i);
        const std::optional<double> o = NumberAt(open, i), h = NumberAt(high, i), l = NumberAt(low, i),
                                    c = NumberAt(close, i);
        if (!when || !o || !h || !l || !c)
            continue;
        HistoryDay day{0, 0, 0, *o, *h, *l, *c, 0, 0};
        CivilDateOf(static_cast<std::int64_t>(*when), offset, day.year, day.month, day.day);
        if (history.columns.volume) {
            const std::optional<double> v = NumberAt(volume, i);
            day.volume = v && *v >= 0 && *v < 9.2e18 ? static_cast<std::int64_t>(*v) : 0;
        }
        if (history.columns.adjClose) {
            const std::optional<double> a = NumberAt(adjusted, i);
            if (!a)
                continue;
            day.adjClose = *a;
        }
        history.days.push_back(day);
    }

    // The day's quote.
    DayQuote& day = chart.quote;
    day.last = MetaNumber(meta, "regularMarketPrice");
    if (const std::optional<double> time = MetaNumber(meta, "regularMarketTime")) {
        CivilDateOf(static_cast<std::int64_t>(*time), offset, day.year, day.month, day.day);
        // The exchange's clock time, as the classic answers write it ("4:00pm").
        const std::int64_t local = static_cast<std::int64_t>(*time) + offset;
        const int minutes = static_cast<int>(((local % 86400) + 86400) % 86400 / 60);
        const int hour = minutes / 60;
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d%s", hour % 12 == 0 ? 12 : hour % 12, minutes % 60,
                      hour < 12 ? "am" : "pm");
        day.time = text;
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
    if (!day.change && day.last)
        if (const std::optional<double> previous = MetaNumber(meta, "chartPreviousClose"))
            day.change = *day.last - *previous;
    if (!day.high)
        day.high = MetaNumber(meta, "regularMarketDayHigh");
    if (!day.low)
        day.low = MetaNumber(meta, "regularMarketDayLow");
    if (!day.volume)
        if (const std::optional<double> v = MetaNumber(meta, "regularMarketVolume"); v && *v >= 0)
            day.volume = static_cast<std::int64_t>(*v);

    if (history.days.empty())
        history.complaint = {ServiceFault::UnknownSymbol, "no prices in the answer"};
    return chart;
}

} // namespace crv
