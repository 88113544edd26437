#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The stochastic pane: %K and %D on a 0 to 100 axis.
class CStochasticView : public CChartView {
    Q_OBJECT

public:
    CStochasticView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                    const CChartSettings& settings, QWidget* parent = nullptr);

protected:
    // For the slow stochastic, which gives its own pane.
    CStochasticView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                    QWidget* parent);
};
