#pragma once

#include <QWidget>

class CNwDoc;
struct CChartSettings;

// Makes the pane of a chart for a pane code: 0 the price pane, 1 to 7 the
// indicator panes (any other non-zero code gives the volume pane).
QWidget* CreateChartPane(int code, CNwDoc& doc, CChartSettings& settings, QWidget* parent);
