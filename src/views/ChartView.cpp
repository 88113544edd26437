#include "views/ChartView.h"

#include "graph/GraphWnd.h"
#include "views/ChartDisplay.h"
#include "views/ChartInputFilter.h"
#include "views/ChartPane.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <vector>

namespace {

// Every chart view alive: the panes of one chart share their value-label column.
std::vector<CChartView*>& LiveViews()
{
    static std::vector<CChartView*> views;
    return views;
}

// The chart window a view sits in: its MDI window, else its top-level widget.
const QWidget* ChartWindowOf(const QWidget* view)
{
    for (const QWidget* parent = view->parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(parent) != nullptr)
            return parent;
    return view->window();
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
    m_input = new crv::ChartInputFilter(*m_graphWnd);
    connect(m_input, &crv::ChartInputFilter::navigate, this, &CChartView::Navigate);
    connect(m_input, &crv::ChartInputFilter::hovered, this, &CChartView::OnHovered);
    m_update = updates.Subscribe([this] { OnUpdate(); });
}

CChartView::~CChartView()
{
    // The list holds raw pointers, so a view must leave it before other views align their columns
    // again.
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
    ShowLegendAt(m_legendPosition);
}

void CChartView::ShowLegendAt(int position)
{
    m_legendPosition = position;
    m_graphWnd->SetLegend(position >= 0 && m_pane ? m_pane->Legend(position) : std::vector<crv::LegendPiece>{});
}

std::vector<CChartView*> CChartView::ChartSiblings()
{
    const QWidget* window = ChartWindowOf(this);
    std::vector<CChartView*> views;
    for (CChartView* view : LiveViews())
        if (&view->m_history == &m_history && ChartWindowOf(view) == window)
            views.push_back(view);
    return views;
}

void CChartView::OnHovered(int position)
{
    for (CChartView* view : ChartSiblings())
        view->ShowLegendAt(position);
}

void CChartView::Navigate(const crv::NavigationAction& action)
{
    if (action.kind == crv::NavigationKind::None)
        return;
    if (action.kind == crv::NavigationKind::Span) {
        emit spanRequested();
        return;
    }
    const crv::ChartBars& bars = m_display.BarsOf(m_history);
    const crv::BarRange range = bars.Range();
    const crv::BarRange wanted = crv::ApplyNavigation(action, range, static_cast<int>(bars.Dates().size()));
    if (wanted.Count() > 0 && wanted != range)
        emit rangeRequested(wanted);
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
    if (const crv::NavigationKey navigation = crv::ChartInputFilter::KeyOf(*event);
        navigation != crv::NavigationKey::Other) {
        Navigate(crv::ActionForKey(navigation));
        event->accept();
        return;
    }
    const int key = event->key();
    const bool previous = key == Qt::Key_PageUp || key == Qt::Key_Up;
    const bool next = key == Qt::Key_PageDown || key == Qt::Key_Down;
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
