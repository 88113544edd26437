#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The momentum pane: the close minus the close n days earlier.
class CMomentumView : public CChartView {
    Q_OBJECT

public:
    CMomentumView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                  const CChartSettings& settings, QWidget* parent = nullptr);
};
