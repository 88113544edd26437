#pragma once

#include "views/ChartPane.h"
#include "views/SeriesCache.h"

#include <vector>

namespace crv {

// The close minus the close n trading days earlier (series 0, line 0) around a zero
// line.
class MomentumPane : public ChartPane {
public:
    MomentumPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                 const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // false when the history is shorter than the period or the period is 0.
    bool ComputeMomentum(int period);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
    std::vector<LegendValue> LegendValues(int position) const override;

private:
    SeriesCache<std::vector<float>> m_momentum;
};

} // namespace crv
