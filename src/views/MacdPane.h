#pragma once

#include "views/ChartPane.h"

// The MACD line (series 0, line 0) and its signal line (series 4, line 1) around a
// zero line, from the closes of the whole history.
class CMacdPane : public CChartPane {
public:
    CMacdPane(CGraph& graph, const CStockData& history, const crv::ChartDisplay& display,
              const CChartSettings& settings);
    void OnUpdate() override;

protected:
    // Stores macd and signal at the visible positions of the two series and scales the
    // axis around zero; false when the history is shorter than the short period.
    bool ComputeMacd(int shortPeriod, int longPeriod, int smoothing, int firstSeries, int secondSeries);
    bool Compute(const CChartSettings& settings) override;
    void SetColors(const CChartSettings& settings) override;
};
