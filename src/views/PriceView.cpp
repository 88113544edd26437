#include "views/PriceView.h"

#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"
#include "graph/GraphWnd.h"
#include "shell/NwDoc.h"
#include "views/PricePane.h"

CPriceView::CPriceView(CNwDoc& doc, const CChartSettings& settings, crv::Prompt& prompt, QWidget* parent)
    : CChartView(doc, parent)
{
    SetPane(std::make_unique<CPricePane>(m_graphWnd->Graph(), doc, settings, prompt));
    connect(m_graphWnd, &CGraphWnd::crosshairMoved, this, &CPriceView::OnCrosshairMoved);
}

CPricePane& CPriceView::PricePane()
{
    return static_cast<CPricePane&>(Pane());
}

void CPriceView::OnUpdate()
{
    if (m_doc.m_stockData.m_records.empty())
        return;
    // One data box for the program: it exists while this chart shows its data.
    if (m_doc.m_showData)
        g_dataBox.Create(this);
    else
        g_dataBox.DestroyWindow();
    CChartView::OnUpdate();
}

void CPriceView::OnCrosshairMoved(int position)
{
    g_dataBox.Fill(m_doc.m_stockData, m_graphWnd->Graph().GetPositionCount(), position);
    g_dataBox.UpdateData();
}
