#include "views/SlowStochasticPane.h"

#include "graph/Graph.h"
#include "settings/ChartSettings.h"
#include "views/Averages.h"
#include "views/PaneTitles.h"

namespace crv {

SlowStochasticPane::SlowStochasticPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                                       const CChartSettings& settings)
    : StochasticPane(graph, history, display, settings)
{
}

void SlowStochasticPane::OnUpdate()
{
    RunStochasticUpdate(pane_title::kSlowStochastic);
}

bool SlowStochasticPane::Compute(const CChartSettings& settings)
{
    // A smoothing period of 0 has no meaning: nothing to show.
    if (settings.m_stochDSmoothing < 1)
        return false;
    std::vector<float> k;
    std::vector<float> d;
    int first = 0;
    if (!ComputeStochastic(settings.m_stochK, settings.m_stochD, k, d, first))
        return false;
    // The smoothing runs over the leading 50s as well; its sum is held in extended
    // precision.
    const std::vector<float> slow = SimpleAverage(d, settings.m_stochDSmoothing, RunningSum::Extended);
    // A smoothing period longer than the history: the slow %K alone.
    m_graph.ShowLine(1, !slow.empty());
    StoreLines(d, slow.empty() ? nullptr : &slow, first, false);
    return true;
}

} // namespace crv
