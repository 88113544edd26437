#pragma once

#include "views/StochasticPane.h"

// The slow stochastic: the fast %D as the slow %K (series 0) and its simple average
// over the smoothing period as the slow %D (series 4).
class CSlowStochasticPane : public CStochasticPane {
public:
    CSlowStochasticPane(CGraph& graph, const CStockData& history, const crv::ChartDisplay& display,
                        const CChartSettings& settings);
    void OnUpdate() override;

protected:
    bool Compute(const CChartSettings& settings) override;
};
