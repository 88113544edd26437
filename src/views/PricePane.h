#pragma once

#include "views/ChartPane.h"
#include "views/IndicatorSeries.h"
#include "views/SeriesCache.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace crv {

class Prompt;

// The top pane of a chart: the shown days as a line, high-low-close bars,
// open-high-low-close bars or candles (series 0 close, 1 high, 2 low, 3 open), with
// the overlays SMA 1 and 2 (series 4, 5; lines 1, 2), EMA 1 and 2 (6, 7; lines 3, 4),
// the compare line (8; line 5) and the Bollinger bands (9, 10; lines 6, 7).
class PricePane : public ChartPane {
public:
    // Series 0 to 10 above, the most of any pane.
    static constexpr int kSeriesCount = 11;

    // The compare line's messages go through `prompt`.
    PricePane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display, const CChartSettings& settings,
              Prompt& prompt);

    void OnUpdate() override;
    // Draws the pane in the top four inches of the page and sets y to 400.
    void PrintPane(Canvas& printer, int& y, const Canvas& screen) override;

    // Overlays; each stores its values, widens the value axis when they fall outside
    // it, and returns whether it computed anything (a history shorter than the period,
    // a period of 0, a missing compare file or a "No" to its question give false).
    bool AddSmaLine(int period, int series);
    bool AddEmaLine(int period, int series);
    bool AddCompareLine(const std::string& symbol, int series);
    bool AddBollingerBands(int period, int width, int upperSeries, int lowerSeries);

    // Rescales the value axis (and relabels the dates) when high + 1 or low falls
    // outside it. On a logarithmic axis: when high or a low above 0 falls outside
    // the values it was chosen for.
    void WidenValueAxis(float high, float low);
    // Month names and, for spans under 80 days, the day before each calendar gap.
    void AddPriceDateLabels();

    // Folder of the compare symbol's file; empty means the current folder, where the
    // downloads store their files.
    void SetCompareFolder(const std::string& folder) { m_compareFolder = folder; }
    // Reads the history of the compare symbol's file; by default from the disk.
    using HistoryReader = std::function<std::shared_ptr<const CStockData>(const std::string& path)>;
    void SetHistoryReader(HistoryReader reader) { m_historyReader = std::move(reader); }
    // Told the upper-cased compare symbol when a missing compare file upper-cases it,
    // so that the owner of the settings can store it.
    void SetCompareTickerSink(std::function<void(const std::string&)> sink) { m_compareTickerSink = std::move(sink); }
    // The compare line tells of a missing compare file, or asks about one of another
    // day, once; rebuilds keep that outcome until the compare symbol or its file
    // changes, the compare line is switched off, or this is called.
    void ForgetCompareAnswer() { m_compareAnswer = {}; }

    // The graph mode a price type gives for this history: a line without a High column.
    int ModeForPriceType(int priceType) const;

private:
    void SetColors(const CChartSettings& settings) override;
    std::vector<LegendValue> LegendValues(int position) const override;
    SeriesCache<std::vector<float>>& AverageCache(int series);

    // The lowest value above 0 and the highest of the prices and overlays shown,
    // which a logarithmic axis is chosen for.
    double m_logLow = 0;
    double m_logHigh = 0;
    Prompt& m_prompt;
    // The averages over all bars, by series, and the bands.
    std::array<SeriesCache<std::vector<float>>, 11> m_averages;
    SeriesCache<BollingerSeries> m_bands;
    std::string m_compareFolder;
    HistoryReader m_historyReader;
    std::function<void(const std::string&)> m_compareTickerSink;
    // What the user was last told about the compare file, or answered.
    struct CompareAnswer {
        std::string symbol;        // upper-cased; empty when nothing was asked
        std::int64_t fileTime = 0; // of the compare file; 0 when it was missing
        bool draw = false;
    } m_compareAnswer;
};

// Whether two file times (seconds since the epoch) fall on the same local calendar day.
bool SameLocalDay(std::int64_t a, std::int64_t b);

} // namespace crv
