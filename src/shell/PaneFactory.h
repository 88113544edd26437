#pragma once

#include <QWidget>

class CNwDoc;
struct CChartSettings;

namespace crv {

class Prompt;

// Makes the pane of a chart for a pane code: 0 the price pane, 1 to 7 the
// indicator panes (any other non-zero code gives the volume pane). The price pane
// stores an upper-cased compare symbol back into the settings.
QWidget* CreateChartPane(int code, CNwDoc& doc, CChartSettings& settings, Prompt& prompt, QWidget* parent);

} // namespace crv
