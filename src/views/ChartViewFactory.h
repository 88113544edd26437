#pragma once

class CChartView;
class CStockData;
class CPriceView;
class QWidget;
struct CChartSettings;

namespace crv {

class Listeners;
class Prompt;
struct ChartDisplay;

// Builds the panes of a chart window. Each view subscribes to `updates` while it
// lives and rebuilds its graph on every notification; call OnUpdate once after the
// history has been loaded. The history, the display choices and the settings must
// outlive the views.

// The price pane. Its compare-line messages go through `prompt`.
CPriceView* CreatePriceView(const CStockData& history, const ChartDisplay& display, Listeners& updates,
                            const CChartSettings& settings, Prompt& prompt, QWidget* parent);

// The indicator pane of an indicator code (1 MACD, 2 MACD histogram, 3 momentum,
// 4 RSI, 5 stochastic, 6 slow stochastic, 7 volume); nullptr for 0 or an unknown code.
CChartView* CreateIndicatorView(int code, const CStockData& history, const ChartDisplay& display, Listeners& updates,
                                const CChartSettings& settings, QWidget* parent);

} // namespace crv
