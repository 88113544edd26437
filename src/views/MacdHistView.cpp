#include "views/MacdHistView.h"

#include "graph/GraphWnd.h"
#include "views/MacdHistPane.h"

CMacdHistView::CMacdHistView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent) : CChartView(doc, parent)
{
    SetPane(std::make_unique<CMacdHistPane>(m_graphWnd->Graph(), doc, settings));
}
