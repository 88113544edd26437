#include "views/MacdView.h"

#include "graph/GraphWnd.h"
#include "views/MacdPane.h"

CMacdView::CMacdView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent) : CChartView(doc, parent)
{
    SetPane(std::make_unique<CMacdPane>(m_graphWnd->Graph(), doc, settings));
}
