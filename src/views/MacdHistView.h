#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The MACD histogram pane: MACD minus its signal, times ten, as bars.
class CMacdHistView : public CChartView {
    Q_OBJECT

public:
    CMacdHistView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                  const CChartSettings& settings, QWidget* parent = nullptr);
};
