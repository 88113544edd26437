#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The RSI pane: Wilder's relative strength index on a 0 to 100 axis.
class CRsiView : public CChartView {
    Q_OBJECT

public:
    CRsiView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
             const CChartSettings& settings, QWidget* parent = nullptr);
};
