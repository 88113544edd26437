#include "views/StochasticView.h"

#include "graph/GraphWnd.h"
#include "views/StochasticPane.h"

CStochasticView::CStochasticView(CNwDoc& doc, const CChartSettings& settings, QWidget* parent)
    : CChartView(doc, parent)
{
    SetPane(std::make_unique<CStochasticPane>(m_graphWnd->Graph(), doc, settings));
}

CStochasticView::CStochasticView(CNwDoc& doc, QWidget* parent) : CChartView(doc, parent) {}
