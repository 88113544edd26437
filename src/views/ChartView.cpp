#include "views/ChartView.h"

#include "graph/GraphWnd.h"
#include "views/ChartDisplay.h"
#include "views/ChartPane.h"

#include <QKeyEvent>
#include <QMdiArea>

#include <algorithm>
#include <vector>

namespace {

// Every chart view alive: the panes of one chart share their value-label column.
std::vector<CChartView*>& LiveViews()
{
    static std::vector<CChartView*> views;
    return views;
}

} // namespace

CChartView::CChartView(const CStockData& history, const crv::ChartDisplay& display, crv::Listeners& updates,
                       QWidget* parent)
    : QWidget(parent), m_history(history), m_display(display)
{
    LiveViews().push_back(this);
    setFocusPolicy(Qt::StrongFocus);
    m_graphWnd = new CGraphWnd(this);
    m_graphWnd->setGeometry(0, 0, 100, 100);
    m_update = updates.Subscribe([this] { OnUpdate(); });
}

CChartView::~CChartView()
{
    std::erase(LiveViews(), this);
}

void CChartView::SetPane(std::unique_ptr<crv::ChartPane> pane)
{
    m_pane = std::move(pane);
}

void CChartView::OnUpdate()
{
    if (!m_pane)
        return;
    m_pane->OnUpdate();
    // The pane set the text; the window measures it on the screen.
    m_graphWnd->SetTitle(m_graphWnd->Graph().Title().m_text);
    m_graphWnd->update();
    AlignValueColumns();
}

void CChartView::AlignValueColumns()
{
    std::vector<CChartView*> panes;
    for (CChartView* view : LiveViews())
        if (&view->m_history == &m_history)
            panes.push_back(view);
    int column = 0;
    for (const CChartView* view : panes)
        column = std::max(column, view->m_graphWnd->Graph().ValueLabelColumn());
    for (CChartView* view : panes) {
        crv::Graph& graph = view->m_graphWnd->Graph();
        if (graph.GetMinimumLeftMargin() == column)
            continue;
        graph.SetMinimumLeftMargin(column);
        graph.Relayout();
        view->m_graphWnd->update();
    }
}

void CChartView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool previous = key == Qt::Key_PageUp || key == Qt::Key_Left || key == Qt::Key_Up;
    const bool next = key == Qt::Key_PageDown || key == Qt::Key_Right || key == Qt::Key_Down;
    if (previous || next) {
        QWidget* ancestor = parentWidget();
        while (ancestor && !qobject_cast<QMdiArea*>(ancestor))
            ancestor = ancestor->parentWidget();
        if (auto* area = qobject_cast<QMdiArea*>(ancestor)) {
            if (previous)
                area->activatePreviousSubWindow();
            else
                area->activateNextSubWindow();
        }
        if (previous)
            emit previousChartRequested();
        else
            emit nextChartRequested();
    }
    QWidget::keyPressEvent(event);
}

void CChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() > 0 && height() > 0)
        m_graphWnd->setGeometry(0, 0, width(), height());
}
