#pragma once

#include "views/ChartPane.h"
#include "views/SeriesCache.h"

#include <vector>

namespace crv {

// MACD minus its signal line, times ten, as bars from the zero line (series 0): the
// value axis counts tenths of a price unit.
class MacdHistPane : public ChartPane {
public:
    MacdHistPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                 const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // Stores the histogram at the visible positions of `series` and scales the axis
    // around zero; false when the history is shorter than the short period.
    bool ComputeMacd(int shortPeriod, int longPeriod, int smoothing, int series);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
    std::vector<LegendValue> LegendValues(int position) const override;

private:
    SeriesCache<std::vector<float>> m_histogram;
};

} // namespace crv
