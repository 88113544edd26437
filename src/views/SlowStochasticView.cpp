#include "views/SlowStochasticView.h"

#include "graph/GraphWnd.h"
#include "views/SlowStochasticPane.h"

CSlowStochasticView::CSlowStochasticView(const CStockData& history, const crv::ChartDisplay& display,
                                         crv::Listeners& updates, const CChartSettings& settings, QWidget* parent)
    : CStochasticView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::SlowStochasticPane>(m_graphWnd->Graph(), history, display, settings));
}
