#include "views/SlowStochasticView.h"

#include "graph/GraphWnd.h"
#include "views/SlowStochasticPane.h"

CSlowStochasticView::CSlowStochasticView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent)
    : CStochasticView(doc, parent)
{
    SetPane(std::make_unique<CSlowStochasticPane>(m_graphWnd->Graph(), doc, settings));
}
