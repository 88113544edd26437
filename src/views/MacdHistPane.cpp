#include "views/MacdHistPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

namespace crv {

MacdHistPane::MacdHistPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                           const CChartSettings& settings)
    : ChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(crv::Graph::kModeBars, 1);
    m_graph.SetBarSeriesCount(1);
}

void MacdHistPane::OnUpdate()
{
    RunIndicatorUpdate(pane_title::kMacdHistogram);
}

bool MacdHistPane::Compute(const CChartSettings& settings)
{
    return ComputeMacd(settings.m_macdShort, settings.m_macdLong, settings.m_macdSmoothing, 0);
}

bool MacdHistPane::ComputeMacd(int shortPeriod, int longPeriod, int smoothing, int series)
{
    // Fewer bars up to the window's last than the short period compute nothing.
    if (RecordCount() < shortPeriod)
        return false;
    const std::vector<float>& closes = AllCloses();
    const std::vector<float>& hist = m_histogram.Get({&closes}, {shortPeriod, longPeriod, smoothing}, [&] {
        const MacdSeries m = ComputeMacdSeries(closes, shortPeriod, longPeriod, smoothing);
        std::vector<float> bars(m.macd.size());
        for (std::size_t k = 0; k < bars.size(); ++k) {
            const float difference = m.macd[k] - m.signal[k];
            bars[k] = difference * 10.0f;
        }
        return bars;
    });
    if (hist.empty())
        return false;
    StoreVisible(series, hist);
    ScaleAroundZero({series});
    return true;
}

void MacdHistPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, PaletteColor(settings.m_colorFast));
}

std::vector<LegendValue> MacdHistPane::LegendValues(int position) const
{
    // As the bars and the value axis count it: in tenths.
    std::vector<LegendValue> values;
    AddLegendValue(values, position, "Hist", 0, 0);
    return values;
}

} // namespace crv
