#pragma once

#include "views/ChartPane.h"
#include "views/IndicatorSeries.h"
#include "views/SeriesCache.h"

#include <vector>

namespace crv {

// %K (series 0, line 0) and %D (series 4, line 1) on a fixed 0 .. 100 axis with grid
// lines at 20 and 80.
class StochasticPane : public ChartPane {
public:
    StochasticPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                   const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // %K and %D of all bars in chronological order and the first index of a full %D
    // (kPeriod + dPeriod); none when the bars up to the window's last are fewer than
    // that or a period is 0.
    const StochasticSeries* ComputeStochastic(int kPeriod, int dPeriod);
    // Stores the two lines (the overlay when given) and the fixed axis. The overlay
    // starts at the first full %D; the main line too when mainFromFirstFullD is set
    // (the fast %K), else at position 0 (the slow %K, a %D that is valid throughout).
    void StoreLines(const std::vector<float>& main, const std::vector<float>* overlay, int firstFullD,
                    bool mainFromFirstFullD);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
    std::vector<LegendValue> LegendValues(int position) const override;
    void RunStochasticUpdate(int titleId);

private:
    SeriesCache<StochasticSeries> m_stochastic;
};

} // namespace crv
