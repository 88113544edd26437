#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The volume pane: up-day and down-day volume bars and the average volume.
class CVolumeView : public CChartView {
    Q_OBJECT

public:
    CVolumeView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                const CChartSettings& settings, QWidget* parent = nullptr);
};
