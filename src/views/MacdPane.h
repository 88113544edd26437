#pragma once

#include "views/ChartPane.h"
#include "views/IndicatorSeries.h"
#include "views/SeriesCache.h"

namespace crv {

// The MACD line (series 0, line 0) and its signal line (series 4, line 1) around a
// zero line, from the closes of the whole history.
class MacdPane : public ChartPane {
public:
    MacdPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display, const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // Stores macd and signal at the visible positions of the two series and scales the
    // axis around zero; false when the history is shorter than the short period.
    bool ComputeMacd(int shortPeriod, int longPeriod, int smoothing, int firstSeries, int secondSeries);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
    std::vector<LegendValue> LegendValues(int position) const override;

private:
    SeriesCache<MacdSeries> m_macd;
};

} // namespace crv
