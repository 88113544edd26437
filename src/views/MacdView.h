#pragma once

#include "views/ChartView.h"

struct CChartSettings;

// The MACD pane: the MACD line and its signal line around zero.
class CMacdView : public CChartView {
    Q_OBJECT

public:
    CMacdView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent = nullptr);
};
