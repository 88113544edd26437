#include "shell/PriceCommands.h"

#include "graph/Graph.h"
#include "resources/CommandIds.h"
#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "views/PricePane.h"

namespace crv {

namespace {

// Line numbers of the overlays (series 4 onwards are drawn with lines 1 onwards).
constexpr int kSmaLine1 = 1, kSmaLine2 = 2, kEmaLine1 = 3, kEmaLine2 = 4, kCompareLine = 5, kUpperBand = 6,
              kLowerBand = 7;
constexpr int kSmaSeries1 = 4, kSmaSeries2 = 5, kEmaSeries1 = 6, kEmaSeries2 = 7, kCompareSeries = 8, kUpperSeries = 9,
              kLowerSeries = 10;

void SetPriceType(PricePane& pane, CNwDoc& doc, int priceType, int mode)
{
    const CStockData& data = doc.m_stockData;
    // Bars and candles need both a High and a Low column; a line chart needs neither.
    if (priceType != kPriceLine && (data.m_hasHigh == 0 || data.m_hasLow == 0))
        return;
    doc.m_priceType = priceType;
    pane.Graph().SetMode(mode);
}

// Either pair of moving-average lines: off when its first or second line shows.
void ToggleAverages(PricePane& pane, int& flag, int period1, int period2, int line1, int line2, int series1,
                    int series2, bool exponential)
{
    Graph& graph = pane.Graph();
    if (graph.IsLineShown(line1) || graph.IsLineShown(line2)) {
        graph.ShowLine(line1, false);
        graph.ShowLine(line2, false);
        flag = 0;
        pane.OnUpdate();
        return;
    }
    auto add = [&](int period, int series) {
        if (period == 0)
            return false;
        return exponential ? pane.AddEmaLine(period, series) : pane.AddSmaLine(period, series);
    };
    // A line that computed nothing (history shorter than its period) stays hidden.
    graph.ShowLine(line1, add(period1, series1));
    graph.ShowLine(line2, add(period2, series2));
    flag = 1;
}

void ToggleCompare(PricePane& pane, CNwDoc& doc, const CChartSettings& settings)
{
    Graph& graph = pane.Graph();
    if (graph.IsLineShown(kCompareLine)) {
        graph.ShowLine(kCompareLine, false);
        doc.m_showCompare = 0;
        pane.OnUpdate();
        return;
    }
    // Asked for by the user: a missing or old compare file is told of again.
    pane.ForgetCompareAnswer();
    const bool drawn =
        !settings.m_compareTicker.empty() && pane.AddCompareLine(settings.m_compareTicker, kCompareSeries);
    graph.ShowLine(kCompareLine, drawn);
    doc.m_showCompare = 1;
}

void ToggleBollinger(PricePane& pane, CNwDoc& doc, const CChartSettings& settings)
{
    Graph& graph = pane.Graph();
    if (graph.IsLineShown(kUpperBand)) {
        graph.ShowLine(kUpperBand, false);
        graph.ShowLine(kLowerBand, false);
        doc.m_showBollinger = 0;
        pane.OnUpdate();
        return;
    }
    bool drawn = false;
    if (settings.m_bollingerPeriod != 0 && settings.m_bollingerStdDev != 0)
        drawn =
            pane.AddBollingerBands(settings.m_bollingerPeriod, settings.m_bollingerStdDev, kUpperSeries, kLowerSeries);
    graph.ShowLine(kUpperBand, drawn);
    graph.ShowLine(kLowerBand, drawn);
    doc.m_showBollinger = 1;
}

void SetTimeline(CNwDoc& doc, int timeline)
{
    // The new span must be stored first, since ChangeTimeline derives the day count from it: 1
    // gives 126 days.
    doc.m_timeline = timeline;
    doc.ChangeTimeline();
}

} // namespace

bool RunPriceCommand(int command, PricePane& pane, CNwDoc& doc, const CChartSettings& chartSettings)
{
    // Periods and colours in range, as the pane's own update uses them.
    const CChartSettings settings = chartSettings.Clamped();
    switch (command) {
    case cmd::PriceLine:
        SetPriceType(pane, doc, kPriceLine, Graph::kModeLine);
        break;
    case cmd::PriceHighLowClose:
        SetPriceType(pane, doc, kPriceHighLowClose, Graph::kModeHighLowClose);
        break;
    case cmd::PriceOpenHighLowClose:
        SetPriceType(pane, doc, kPriceOpenHighLowClose, Graph::kModeOpenHighLowClose);
        break;
    case cmd::PriceCandlestick:
        SetPriceType(pane, doc, kPriceCandlestick, Graph::kModeCandle);
        break;
    case cmd::Sma:
        ToggleAverages(pane, doc.m_showSma, settings.m_smaLine1, settings.m_smaLine2, kSmaLine1, kSmaLine2, kSmaSeries1,
                       kSmaSeries2, false);
        break;
    case cmd::Ema:
        ToggleAverages(pane, doc.m_showEma, settings.m_emaLine1, settings.m_emaLine2, kEmaLine1, kEmaLine2, kEmaSeries1,
                       kEmaSeries2, true);
        break;
    case cmd::CompareTo:
        ToggleCompare(pane, doc, settings);
        break;
    case cmd::Bollinger:
        ToggleBollinger(pane, doc, settings);
        break;
    case cmd::ThreeMonths:
        SetTimeline(doc, 0);
        return true;
    case cmd::SixMonths:
        SetTimeline(doc, 1);
        return true;
    case cmd::OneYear:
        SetTimeline(doc, 2);
        return true;
    case cmd::TwoYears:
        SetTimeline(doc, 3);
        return true;
    case cmd::LogScale:
        // Every pane updates, so that the value-label columns stay aligned.
        doc.m_logScale = doc.m_logScale != 0 ? 0 : 1;
        doc.UpdateAllViews();
        return true;
    default:
        return false;
    }
    pane.Graph().Rebuild();
    return true;
}

PriceCommandInputs PriceCommandInputsFrom(const Graph& graph, const CNwDoc& doc, bool priceViewActive)
{
    PriceCommandInputs inputs;
    inputs.priceViewActive = priceViewActive;
    inputs.graphMode = graph.GetMode();
    for (int line = 0; line < 8; ++line)
        inputs.lineShown[static_cast<std::size_t>(line)] = graph.IsLineShown(line);
    inputs.timeline = doc.m_timeline;
    inputs.logScale = doc.m_logScale != 0;
    return inputs;
}

} // namespace crv
