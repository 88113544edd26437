#include "views/MomentumView.h"

#include "graph/GraphWnd.h"
#include "views/MomentumPane.h"

CMomentumView::CMomentumView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                             const CChartSettings& settings, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::MomentumPane>(m_graphWnd->Graph(), history, display, settings));
}
