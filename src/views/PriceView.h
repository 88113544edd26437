#pragma once

#include "views/ChartView.h"

struct CChartSettings;
namespace crv {
class PricePane;
class Prompt;
} // namespace crv

// The price pane of a chart window. It also keeps the data box in step with the
// chart's show-data option and fills it with the day under the crosshair.
class CPriceView : public CChartView {
    Q_OBJECT

public:
    CPriceView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
               const CChartSettings& settings, crv::Prompt& prompt, QWidget* parent = nullptr);

    void OnUpdate() override;
    crv::PricePane& PricePane();

    // Shows the day at 1-based position `position` in the data box.
    void OnCrosshairMoved(int position);
};
