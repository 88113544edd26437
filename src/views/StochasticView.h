#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The stochastic pane: %K and %D on a 0 to 100 axis.
class CStochasticView : public CChartView {
    Q_OBJECT

public:
    CStochasticView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent = nullptr);

protected:
    // For the slow stochastic, which gives its own pane.
    CStochasticView(CNwDoc& doc, QWidget* parent);
};
