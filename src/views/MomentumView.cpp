#include "views/MomentumView.h"

#include "graph/GraphWnd.h"
#include "views/MomentumPane.h"

CMomentumView::CMomentumView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent) : CChartView(doc, parent)
{
    SetPane(std::make_unique<CMomentumPane>(m_graphWnd->Graph(), doc, settings));
}
