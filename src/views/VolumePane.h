#pragma once

#include "views/ChartPane.h"
#include "views/SeriesCache.h"

#include <vector>

namespace crv {

// Each shown day's volume as a bar: series 1 (line 1) on up days, series 0 (line 0)
// on down days; the average volume as an overlay in series 2 (line 2).
class VolumePane : public ChartPane {
public:
    VolumePane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
               const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // The simple average of the volume over `period` days into `series`; false when
    // the history is shorter than the period or the period is 0.
    bool AddVolumeAverage(int period, int series);
    std::vector<LegendValue> LegendValues(int position) const override;

private:
    SeriesCache<std::vector<float>> m_average;
};

} // namespace crv
