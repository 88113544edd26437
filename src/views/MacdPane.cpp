#include "views/MacdPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

namespace crv {

MacdPane::MacdPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                   const CChartSettings& settings)
    : ChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(crv::Graph::kModeLine, 7);
    m_graph.ShowLine(1, true);
}

void MacdPane::OnUpdate()
{
    RunIndicatorUpdate(pane_title::kMacd);
}

bool MacdPane::Compute(const CChartSettings& settings)
{
    return ComputeMacd(settings.m_macdShort, settings.m_macdLong, settings.m_macdSmoothing, 0, 4);
}

bool MacdPane::ComputeMacd(int shortPeriod, int longPeriod, int smoothing, int firstSeries, int secondSeries)
{
    // Fewer bars up to the window's last than the short period compute nothing.
    if (RecordCount() < shortPeriod)
        return false;
    const std::vector<float>& closes = AllCloses();
    const MacdSeries& m = m_macd.Get({&closes}, {shortPeriod, longPeriod, smoothing},
                                     [&] { return ComputeMacdSeries(closes, shortPeriod, longPeriod, smoothing); });
    if (m.macd.empty())
        return false;
    StoreVisible(firstSeries, m.macd);
    StoreVisible(secondSeries, m.signal);
    m_graph.SetFirstPosition(firstSeries, 0);
    m_graph.SetFirstPosition(secondSeries, 0);
    ScaleAroundZero({firstSeries, secondSeries});
    return true;
}

void MacdPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, PaletteColor(settings.m_colorFast));
    m_graph.SetLineColor(1, PaletteColor(settings.m_colorSlow));
}

std::vector<LegendValue> MacdPane::LegendValues(int position) const
{
    std::vector<LegendValue> values;
    AddLegendValue(values, position, "MACD", 0, 0);
    AddLegendValue(values, position, "Signal", 4, 1);
    return values;
}

} // namespace crv
