#include "download/YahooChartJson.h"

#include <cmath>
#include <limits>

#ifdef CRV_WITH_SIMDJSON
#include <simdjson.h>
#else
#include <nlohmann/json.hpp>
#endif

namespace crv {

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

std::optional<double> Finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

#ifdef CRV_WITH_SIMDJSON

namespace {

using simdjson::dom::element;

std::optional<double> NumberOf(element value)
{
    double number = 0;
    if (value.get_double().get(number) != simdjson::SUCCESS)
        return std::nullopt;
    return Finite(number);
}

std::optional<double> Member(element object, const char* key)
{
    element value;
    if (object[key].get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return NumberOf(value);
}

// The numbers of an array; false when there is no array.
bool Numbers(element object, const char* key, std::vector<double>& out)
{
    simdjson::dom::array array;
    if (object[key].get_array().get(array) != simdjson::SUCCESS)
        return false;
    out.reserve(array.size());
    for (element value : array) {
        double number = 0;
        out.push_back(value.get_double().get(number) == simdjson::SUCCESS && std::isfinite(number) ? number
                                                                                                   : kNoNumber);
    }
    return true;
}

} // namespace

YahooChartJson ParseYahooChartJson(std::string_view body)
{
    YahooChartJson chart;
    simdjson::dom::parser parser;
    element root;
    if (parser.parse(body.data(), body.size()).get(root) != simdjson::SUCCESS || !root.is_object())
        return chart;
    chart.parsed = true;
    element error;
    if (root.at_pointer("/chart/error").get(error) == simdjson::SUCCESS && !error.is_null()) {
        std::string_view description;
        if (error["description"].get_string().get(description) == simdjson::SUCCESS)
            chart.error = std::string(description);
        else
            chart.error = simdjson::minify(error);
    }
    element result;
    if (root.at_pointer("/chart/result/0").get(result) != simdjson::SUCCESS || !result.is_object())
        return chart;
    chart.result = true;
    element meta;
    if (result["meta"].get(meta) == simdjson::SUCCESS && meta.is_object()) {
        chart.gmtoffset = Member(meta, "gmtoffset");
        chart.regularMarketPrice = Member(meta, "regularMarketPrice");
        chart.regularMarketTime = Member(meta, "regularMarketTime");
        chart.chartPreviousClose = Member(meta, "chartPreviousClose");
        chart.regularMarketDayHigh = Member(meta, "regularMarketDayHigh");
        chart.regularMarketDayLow = Member(meta, "regularMarketDayLow");
        chart.regularMarketVolume = Member(meta, "regularMarketVolume");
    }
    Numbers(result, "timestamp", chart.timestamp);
    element quote;
    if (result.at_pointer("/indicators/quote/0").get(quote) == simdjson::SUCCESS && quote.is_object()) {
        Numbers(quote, "open", chart.open);
        Numbers(quote, "high", chart.high);
        Numbers(quote, "low", chart.low);
        Numbers(quote, "close", chart.close);
        chart.hasVolume = Numbers(quote, "volume", chart.volume);
    }
    element adjusted;
    if (result.at_pointer("/indicators/adjclose/0").get(adjusted) == simdjson::SUCCESS && adjusted.is_object())
        chart.hasAdjclose = Numbers(adjusted, "adjclose", chart.adjclose);
    return chart;
}

#else

namespace {

using nlohmann::json;

std::optional<double> NumberOf(const json& value)
{
    return value.is_number() ? Finite(value.get<double>()) : std::nullopt;
}

std::optional<double> Member(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : NumberOf(*found);
}

bool Numbers(const json& object, const char* key, std::vector<double>& out)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return false;
    out.reserve(found->size());
    for (const json& value : *found)
        out.push_back(NumberOf(value).value_or(kNoNumber));
    return true;
}

const json* Pointer(const json& root, const char* pointer)
{
    const json::json_pointer path(pointer);
    return root.contains(path) ? &root.at(path) : nullptr;
}

} // namespace

YahooChartJson ParseYahooChartJson(std::string_view body)
{
    YahooChartJson chart;
    const json root = json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return chart;
    chart.parsed = true;
    const json* error = root.contains("chart") && root["chart"].is_object() ? Pointer(root, "/chart/error") : nullptr;
    if (error != nullptr && !error->is_null()) {
        const auto description = error->is_object() ? error->find("description") : error->end();
        chart.error = error->is_object() && description != error->end() && description->is_string()
                          ? description->get<std::string>()
                          : error->dump();
    }
    const json* results =
        root.contains("chart") && root["chart"].is_object() ? Pointer(root, "/chart/result") : nullptr;
    if (results == nullptr || !results->is_array() || results->empty() || !(*results)[0].is_object())
        return chart;
    const json& result = (*results)[0];
    chart.result = true;
    if (const auto meta = result.find("meta"); meta != result.end() && meta->is_object()) {
        chart.gmtoffset = Member(*meta, "gmtoffset");
        chart.regularMarketPrice = Member(*meta, "regularMarketPrice");
        chart.regularMarketTime = Member(*meta, "regularMarketTime");
        chart.chartPreviousClose = Member(*meta, "chartPreviousClose");
        chart.regularMarketDayHigh = Member(*meta, "regularMarketDayHigh");
        chart.regularMarketDayLow = Member(*meta, "regularMarketDayLow");
        chart.regularMarketVolume = Member(*meta, "regularMarketVolume");
    }
    Numbers(result, "timestamp", chart.timestamp);
    const auto indicators = result.find("indicators");
    if (indicators == result.end() || !indicators->is_object())
        return chart;
    if (const auto quotes = indicators->find("quote");
        quotes != indicators->end() && quotes->is_array() && !quotes->empty() && (*quotes)[0].is_object()) {
        const json& quote = (*quotes)[0];
        Numbers(quote, "open", chart.open);
        Numbers(quote, "high", chart.high);
        Numbers(quote, "low", chart.low);
        Numbers(quote, "close", chart.close);
        chart.hasVolume = Numbers(quote, "volume", chart.volume);
    }
    if (const auto adjusted = indicators->find("adjclose");
        adjusted != indicators->end() && adjusted->is_array() && !adjusted->empty() && (*adjusted)[0].is_object())
        chart.hasAdjclose = Numbers((*adjusted)[0], "adjclose", chart.adjclose);
    return chart;
}

#endif

} // namespace crv
