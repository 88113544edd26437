#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The MACD pane: the MACD line and its signal line around zero.
class CMacdView : public CChartView {
    Q_OBJECT

public:
    CMacdView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
              const CChartSettings& settings, QWidget* parent = nullptr);
};
