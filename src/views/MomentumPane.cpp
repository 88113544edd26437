#include "views/MomentumPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

namespace crv {

MomentumPane::MomentumPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                           const CChartSettings& settings)
    : ChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(crv::Graph::kModeLine, 1);
}

void MomentumPane::OnUpdate()
{
    RunIndicatorUpdate(pane_title::kMomentum);
}

bool MomentumPane::ComputeMomentum(int period)
{
    if (RecordCount() < period)
        return false;
    const std::vector<float>& closes = AllCloses();
    const std::vector<float>& mom =
        m_momentum.Get({&closes}, {period}, [&] { return ComputeMomentumSeries(closes, period); });
    if (mom.empty())
        return false;
    StoreVisible(0, mom);
    ScaleAroundZero({0});
    return true;
}

void MomentumPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, PaletteColor(settings.m_colorFast));
}

bool MomentumPane::Compute(const CChartSettings& settings)
{
    return ComputeMomentum(settings.m_momentumPeriod);
}

std::vector<LegendValue> MomentumPane::LegendValues(int position) const
{
    std::vector<LegendValue> values;
    AddLegendValue(values, position, "Momentum " + std::to_string(m_settings.m_momentumPeriod), 0, 0);
    return values;
}

} // namespace crv
