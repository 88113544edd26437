#pragma once

#include "views/SeriesCache.h"
#include "views/StochasticPane.h"

#include <vector>

namespace crv {

// The slow stochastic: the fast %D as the slow %K (series 0) and its simple average
// over the smoothing period as the slow %D (series 4).
class SlowStochasticPane : public StochasticPane {
public:
    SlowStochasticPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                       const CChartSettings& settings);
    void OnUpdate() override;

protected:
    bool Compute(const CChartSettings& settings) override;

private:
    SeriesCache<std::vector<float>> m_slow;
};

} // namespace crv
