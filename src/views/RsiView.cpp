#include "views/RsiView.h"

#include "graph/GraphWnd.h"
#include "views/RsiPane.h"

CRsiView::CRsiView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent) : CChartView(doc, parent)
{
    SetPane(std::make_unique<CRsiPane>(m_graphWnd->Graph(), doc, settings));
}
