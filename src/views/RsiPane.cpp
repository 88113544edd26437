/*
 * Draws the relative strength index of the closes as a single line. An update passes the title to
 * the shared indicator routine; Compute supplies the period from the settings it is given, and
 * ComputeRsi does the work.
 */
#include "views/RsiPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

CRsiPane::CRsiPane(CGraph& graph, const CStockData& history, const crv::ChartDisplay& display,
                   const CChartSettings& settings)
    : CChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(CGraph::kModeLine, 1);
}

void CRsiPane::OnUpdate()
{
    RunIndicatorUpdate(crv::pane_title::kRsi);
}

bool CRsiPane::ComputeRsi(int period)
{
    // Runs over the whole history, oldest close first, not just the shown days.
    const std::vector<float> rsi = ComputeRsiSeries(ChronologicalCloses(m_history), period);
    // No series means nothing is stored, so the graph keeps its earlier values and axis.
    if (rsi.empty())
        return false;
    StoreVisible(0, rsi);
    ScaleFixedPercent({20, 50, 80}, true);
    m_graph.Rebuild();
    return true;
}

void CRsiPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, LineColor(settings.m_colorFast));
}

bool CRsiPane::Compute(const CChartSettings& settings)
{
    return ComputeRsi(settings.m_rsiPeriod);
}
