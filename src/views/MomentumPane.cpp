/*
 * Draws the change of the close over a number of days as a line around zero. The update runs
 * through the base class, with Compute supplying the period from the settings, and the differences
 * are taken over the whole history before the visible part is stored.
 */
#include "views/MomentumPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

CMomentumPane::CMomentumPane(CGraph& graph, const CStockData& history, const crv::ChartDisplay& display,
                             const CChartSettings& settings)
    : CChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(CGraph::kModeLine, 1);
}

void CMomentumPane::OnUpdate()
{
    RunIndicatorUpdate(crv::pane_title::kMomentum);
}

bool CMomentumPane::ComputeMomentum(int period)
{
    const std::vector<float> mom = ComputeMomentumSeries(ChronologicalCloses(m_history), period);
    if (mom.empty())
        return false;
    StoreVisible(0, mom);
    // This reads the scale for series 0, so it follows the storing of that series.
    ScaleAroundZero({0});
    return true;
}

void CMomentumPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, LineColor(settings.m_colorFast));
}

bool CMomentumPane::Compute(const CChartSettings& settings)
{
    return ComputeMomentum(settings.m_momentumPeriod);
}
