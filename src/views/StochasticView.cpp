#include "views/StochasticView.h"

#include "graph/GraphWnd.h"
#include "views/StochasticPane.h"

CStochasticView::CStochasticView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                                 const CChartSettings& settings, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::StochasticPane>(m_graphWnd->Graph(), history, display, settings));
}

// Installs no pane: a derived constructor must call SetPane itself, as the slow stochastic view
// does with its own pane.
CStochasticView::CStochasticView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                                 QWidget* parent)
    : CChartView(history, display, updates, parent)
{
}
