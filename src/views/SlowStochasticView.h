#pragma once

#include "views/StochasticView.h"

// The slow stochastic pane: the fast %D and its simple average.
class CSlowStochasticView : public CStochasticView {
    Q_OBJECT

public:
    CSlowStochasticView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                        const CChartSettings& settings, QWidget* parent = nullptr);
};
