#pragma once

class CChartView;
class CNwDoc;
class CPriceView;
class QWidget;
struct CChartSettings;
namespace crv {
class Prompt;
}

// Builds the panes of a chart window. Each view registers with the document's
// update notification and rebuilds its graph on every update; call OnUpdate once
// after the document has loaded its file. The document and the settings must
// outlive the views.

// The price pane. Its compare-line messages go through `prompt`.
CPriceView* CreatePriceView(CNwDoc& doc, const CChartSettings& settings, crv::Prompt& prompt, QWidget* parent);

// The indicator pane of an indicator code (1 MACD, 2 MACD histogram, 3 momentum,
// 4 RSI, 5 stochastic, 6 slow stochastic, 7 volume); nullptr for 0 or an unknown code.
CChartView* CreateIndicatorView(int code, CNwDoc& doc, const CChartSettings& settings, QWidget* parent);
