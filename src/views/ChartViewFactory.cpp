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

CPriceView* CreatePriceView(CNwDoc& doc, const CChartSettings& settings, crv::Prompt& prompt, QWidget* parent)
{
    return new CPriceView(doc, settings, prompt, parent);
}

CChartView* CreateIndicatorView(int code, CNwDoc& doc, const CChartSettings& settings, QWidget* parent)
{
    switch (code) {
    case kIndicatorMacd: return new CMacdView(doc, settings, parent);
    case kIndicatorMacdHistogram: return new CMacdHistView(doc, settings, parent);
    case kIndicatorMomentum: return new CMomentumView(doc, settings, parent);
    case kIndicatorRsi: return new CRsiView(doc, settings, parent);
    case kIndicatorStochastic: return new CStochasticView(doc, settings, parent);
    case kIndicatorSlowStochastic: return new CSlowStochasticView(doc, settings, parent);
    case kIndicatorVolume: return new CVolumeView(doc, settings, parent);
    default: return nullptr;
    }
}
