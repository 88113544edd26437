#include "views/VolumeView.h"

#include "graph/GraphWnd.h"
#include "views/VolumePane.h"

CVolumeView::CVolumeView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent) : CChartView(doc, parent)
{
    SetPane(std::make_unique<CVolumePane>(m_graphWnd->Graph(), doc, settings));
}
