#include "views/MacdView.h"

#include "graph/GraphWnd.h"
#include "views/MacdPane.h"

CMacdView::CMacdView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                     const CChartSettings& settings, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::MacdPane>(m_graphWnd->Graph(), history, display, settings));
}
