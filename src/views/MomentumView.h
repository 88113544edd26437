#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The momentum pane: the close minus the close n days earlier.
class CMomentumView : public CChartView {
    Q_OBJECT

public:
    CMomentumView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent = nullptr);
};
