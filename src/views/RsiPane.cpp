#include "views/RsiPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

namespace crv {

RsiPane::RsiPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                 const CChartSettings& settings)
    : ChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(crv::Graph::kModeLine, 1);
}

void RsiPane::OnUpdate()
{
    RunIndicatorUpdate(pane_title::kRsi);
}

bool RsiPane::ComputeRsi(int period)
{
    // The first period + 1 bars only start the averages.
    if (RecordCount() <= period)
        return false;
    const std::vector<float>& closes = AllCloses();
    const std::vector<float>& rsi = m_rsi.Get({&closes}, {period}, [&] { return ComputeRsiSeries(closes, period); });
    if (rsi.empty())
        return false;
    StoreVisible(0, rsi);
    ScaleFixedPercent({20, 50, 80}, true);
    m_graph.Rebuild();
    return true;
}

void RsiPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, PaletteColor(settings.m_colorFast));
}

bool RsiPane::Compute(const CChartSettings& settings)
{
    return ComputeRsi(settings.m_rsiPeriod);
}

std::vector<LegendValue> RsiPane::LegendValues(int position) const
{
    std::vector<LegendValue> values;
    AddLegendValue(values, position, "RSI " + std::to_string(m_settings.m_rsiPeriod), 0, 0);
    return values;
}

} // namespace crv
