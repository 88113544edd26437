#include "views/ChartViewFactory.h"

#include "settings/ChartSettings.h"
#include "views/MacdHistView.h"
#include "views/MacdView.h"
#include "views/MomentumView.h"
#include "views/PriceView.h"
#include "views/RsiView.h"
#include "views/SlowStochasticView.h"
#include "views/StochasticView.h"
#include "views/VolumeView.h"

namespace crv {

CPriceView* CreatePriceView(const CStockData& history, const ChartDisplay& display, Listeners& updates,
                            const CChartSettings& settings, Prompt& prompt, QWidget* parent)
{
    return new CPriceView(history, display, updates, settings, prompt, parent);
}

CChartView* CreateIndicatorView(int code, const CStockData& history, const ChartDisplay& display, Listeners& updates,
                                const CChartSettings& settings, QWidget* parent)
{
    switch (code) {
    case kIndicatorMacd:
        return new CMacdView(history, display, updates, settings, parent);
    case kIndicatorMacdHistogram:
        return new CMacdHistView(history, display, updates, settings, parent);
    case kIndicatorMomentum:
        return new CMomentumView(history, display, updates, settings, parent);
    case kIndicatorRsi:
        return new CRsiView(history, display, updates, settings, parent);
    case kIndicatorStochastic:
        return new CStochasticView(history, display, updates, settings, parent);
    case kIndicatorSlowStochastic:
        return new CSlowStochasticView(history, display, updates, settings, parent);
    case kIndicatorVolume:
        return new CVolumeView(history, display, updates, settings, parent);
    default:
        return nullptr;
    }
}

} // namespace crv
