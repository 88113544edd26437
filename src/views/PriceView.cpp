#include "views/PriceView.h"

#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"
#include "graph/GraphWnd.h"
#include "pricehistory/StockData.h"
#include "settings/ChartSettings.h"
#include "views/ChartDisplay.h"
#include "views/PricePane.h"

CPriceView::CPriceView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                       const CChartSettings& settings, crv::Prompt& prompt, QWidget* parent)
    : CChartView(history, display, updates, parent)
{
    SetPane(std::make_unique<crv::PricePane>(m_graphWnd->Graph(), history, display, settings, prompt));
    connect(m_graphWnd, &CGraphWnd::crosshairMoved, this, &CPriceView::OnCrosshairMoved);
}

crv::PricePane& CPriceView::PricePane()
{
    return static_cast<crv::PricePane&>(Pane());
}

void CPriceView::OnUpdate()
{
    if (m_history.m_records.empty())
        return;
    // One data box for the program: it exists while this chart shows its data.
    g_dataBox.SetDark(Pane().Settings().m_darkPalette != 0);
    if (m_display.m_showData)
        g_dataBox.Create(this);
    else
        g_dataBox.DestroyWindow();
    CChartView::OnUpdate();
}

void CPriceView::OnCrosshairMoved(int position)
{
    // The bars the pane shows, whose newest is the window's last bar.
    g_dataBox.Fill(PricePane().ShownHistory(), m_graphWnd->Graph().GetPositionCount(), position);
    g_dataBox.UpdateData();
}
