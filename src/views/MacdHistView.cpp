#include "views/MacdHistView.h"

#include "graph/GraphWnd.h"
#include "views/MacdHistPane.h"

CMacdHistView::CMacdHistView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                             const CChartSettings& settings, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::MacdHistPane>(m_graphWnd->Graph(), history, display, settings));
}
