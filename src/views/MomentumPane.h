#pragma once

#include "views/ChartPane.h"

// The close minus the close n trading days earlier (series 0, line 0) around a zero
// line.
class CMomentumPane : public CChartPane {
public:
    CMomentumPane(CGraph& graph, const CStockData& history, const crv::ChartDisplay& display,
                  const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // false when the history is shorter than the period or the period is 0.
    bool ComputeMomentum(int period);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
};
