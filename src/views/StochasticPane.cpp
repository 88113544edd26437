#include "views/StochasticPane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/Averages.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"

namespace crv {

StochasticPane::StochasticPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                               const CChartSettings& settings)
    : ChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(crv::Graph::kModeLine, 5);
    m_graph.ShowLine(1, true);
}

void StochasticPane::OnUpdate()
{
    RunStochasticUpdate(pane_title::kStochastic);
}

void StochasticPane::RunStochasticUpdate(int titleId)
{
    if (RecordCount() == 0)
        return;
    m_graph.SetMode(crv::Graph::kModeLine);
    RunIndicatorUpdate(titleId);
}

const StochasticSeries* StochasticPane::ComputeStochastic(int kPeriod, int dPeriod)
{
    if (RecordCount() < kPeriod + dPeriod)
        return nullptr;
    const CStockData& data = AllBars();
    const std::vector<float> close = ChronologicalCloses(data);
    const std::vector<float> high = ChronologicalHighs(data);
    const std::vector<float> low = ChronologicalLows(data);
    const StochasticSeries& s = m_stochastic.Get({&close, &high, &low}, {kPeriod, dPeriod}, [&] {
        return ComputeStochasticSeries(close, high, low, kPeriod, dPeriod);
    });
    return s.k.empty() ? nullptr : &s;
}

void StochasticPane::StoreLines(const std::vector<float>& main, const std::vector<float>* overlay, int firstFullD,
                                bool mainFromFirstFullD)
{
    StoreVisible(0, main);
    if (overlay)
        StoreVisible(4, *overlay);
    const int first = FirstDrawnPosition(firstFullD, RecordCount(), ShownCount());
    m_graph.SetFirstPosition(0, mainFromFirstFullD ? first : 0);
    m_graph.SetFirstPosition(4, first);
    ScaleFixedPercent({80, 20}, false);
    m_graph.Rebuild();
}

bool StochasticPane::Compute(const CChartSettings& settings)
{
    const StochasticSeries* s = ComputeStochastic(settings.m_stochK, settings.m_stochD);
    if (!s)
        return false;
    StoreLines(s->k, &s->d, s->firstFullD, true);
    return true;
}

void StochasticPane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, PaletteColor(settings.m_colorFast));
    m_graph.SetLineColor(1, PaletteColor(settings.m_colorSlow));
}

std::vector<LegendValue> StochasticPane::LegendValues(int position) const
{
    std::vector<LegendValue> values;
    AddLegendValue(values, position, "%K", 0, 0);
    AddLegendValue(values, position, "%D", 4, 1);
    return values;
}

} // namespace crv
