#include "views/VolumeView.h"

#include "graph/GraphWnd.h"
#include "views/VolumePane.h"

CVolumeView::CVolumeView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                         const CChartSettings& settings, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::VolumePane>(m_graphWnd->Graph(), history, display, settings));
}
