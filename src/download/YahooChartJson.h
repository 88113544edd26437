#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// The parts of a Yahoo chart answer (JSON) that the program reads, taken out by a JSON
// library: simdjson where the build has it (a 50-year chart is read in well under the
// few milliseconds a fetch may spend on it), nlohmann's otherwise.
struct YahooChartJson {
    bool parsed = false;              // the body is a JSON object
    std::optional<std::string> error; // chart.error.description (or the error itself) when not null
    bool result = false;              // chart.result[0] is an object
    std::optional<double> gmtoffset, regularMarketPrice, regularMarketTime, chartPreviousClose;
    std::optional<double> regularMarketDayHigh, regularMarketDayLow, regularMarketVolume;
    // chart.result[0].timestamp and indicators.quote[0].*, indicators.adjclose[0].adjclose:
    // NaN for a null or a value that is not a number (8 bytes a value: a long chart
    // has some 75,000 of them).
    std::vector<double> timestamp, open, high, low, close, volume, adjclose;
    bool hasVolume = false;   // the volume array is there
    bool hasAdjclose = false; // the adjclose array is there
};

YahooChartJson ParseYahooChartJson(std::string_view body);

} // namespace crv
