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
    const StochasticSeries* s = ComputeStochastic(settings.m_stochK, settings.m_stochD);
    if (!s)
        return false;
    // The smoothing runs over the leading 50s as well; its sum is held in extended
    // precision.
    const int smoothing = settings.m_stochDSmoothing;
    const std::vector<float>& slow =
        m_slow.Get({&s->d}, {smoothing}, [&] { return SimpleAverage(s->d, smoothing, RunningSum::Extended); });
    // A smoothing period longer than the bars up to the window's last: the slow %K alone.
    const bool smoothed = !slow.empty() && RecordCount() >= smoothing;
    m_graph.ShowLine(1, smoothed);
    StoreLines(s->d, smoothed ? &slow : nullptr, s->firstFullD, false);
    return true;
}

} // namespace crv
