#include "views/RsiView.h"

#include "graph/GraphWnd.h"
#include "views/RsiPane.h"

CRsiView::CRsiView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                   const CChartSettings& settings, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::RsiPane>(m_graphWnd->Graph(), history, display, settings));
}
