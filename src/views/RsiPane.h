#pragma once

#include "views/ChartPane.h"
#include "views/SeriesCache.h"

#include <vector>

namespace crv {

// Wilder's relative strength index (series 0, line 0) on a fixed 0 .. 100 axis with
// grid lines at 20, 50, 80 and along the top.
class RsiPane : public ChartPane {
public:
    RsiPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display, const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // false when the history is not longer than the period or the period is 0.
    bool ComputeRsi(int period);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
    std::vector<LegendValue> LegendValues(int position) const override;

private:
    SeriesCache<std::vector<float>> m_rsi;
};

} // namespace crv
