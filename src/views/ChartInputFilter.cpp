#include "views/ChartInputFilter.h"

#include "graph/GraphWnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace crv {

ChartInputFilter::ChartInputFilter(CGraphWnd& window) : QObject(&window), m_window(window)
{
    m_window.setMouseTracking(true);
    m_window.installEventFilter(this);
}

NavigationKey ChartInputFilter::KeyOf(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return NavigationKey::Other;
    switch (event.key()) {
    case Qt::Key_Left:
        return NavigationKey::Left;
    case Qt::Key_Right:
        return NavigationKey::Right;
    case Qt::Key_Home:
        return NavigationKey::Home;
    case Qt::Key_End:
        return NavigationKey::End;
    // "=" is the unshifted "+" key of many keyboards.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return NavigationKey::ZoomIn;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return NavigationKey::ZoomOut;
    default:
        return NavigationKey::Other;
    }
}

int ChartInputFilter::PositionAt(const QPoint& point) const
{
    const Graph& graph = m_window.Graph();
    if (graph.GetPositionCount() <= 0)
        return -1;
    const QPoint logical = m_window.LogicalFromDevice(point);
    const GraphRect plot = graph.PlotRect();
    if (logical.x() < plot.left || logical.x() > plot.right)
        return -1;
    return graph.PositionFromX(logical.x()) - 1;
}

double ChartInputFilter::PixelsPerBar() const
{
    const Graph& graph = m_window.Graph();
    const CGraphAxis& axis = graph.DateAxis();
    const double range = axis.GetMax() - axis.GetMin();
    if (!(range > 0))
        return 0;
    const QRect plot = m_window.DeviceFromLogical(graph.PlotRect());
    return plot.width() / range;
}

bool ChartInputFilter::OnPress(const QMouseEvent& mouse)
{
    const bool pans = mouse.button() == Qt::MiddleButton ||
                      (mouse.button() == Qt::LeftButton && !m_window.Graph().IsCrosshairEnabled());
    // While a button is down the legend would stand still under a moving chart or
    // crosshair.
    emit hovered(-1);
    if (!pans || m_drag.IsActive())
        return false;
    m_drag.Begin(mouse.position().x(), PixelsPerBar());
    m_dragButton = mouse.button();
    m_window.setCursor(Qt::ClosedHandCursor);
    // Unhandled, so that the pane still becomes the active pane of its chart.
    return false;
}

bool ChartInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int position = PositionAt(wheel->position().toPoint());
        if (position >= 0) {
            const NavigationAction action = m_wheel.Turn(wheel->angleDelta().y(), position);
            if (action.kind != NavigationKind::None) {
                emit navigate(action);
                // Another bar stands under the mouse now.
                emit hovered(PositionAt(wheel->position().toPoint()));
            }
        }
        wheel->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
        return OnPress(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_drag.IsActive()) {
            if (const int step = m_drag.Move(mouse->position().x()); step != 0)
                emit navigate({NavigationKind::Pan, step});
            return true;
        }
        if (mouse->buttons() == Qt::NoButton)
            emit hovered(PositionAt(mouse->position().toPoint()));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_drag.IsActive() && mouse->button() == m_dragButton) {
            m_drag.End();
            m_window.unsetCursor();
            emit hovered(PositionAt(mouse->position().toPoint()));
            return true;
        }
        if (mouse->buttons() == Qt::NoButton && !m_drag.IsActive())
            emit hovered(PositionAt(mouse->position().toPoint()));
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint logical = m_window.LogicalFromDevice(mouse->position().toPoint());
        // Below the plot's lower edge lie the date axis and its labels.
        if (mouse->button() == Qt::LeftButton && logical.y() < m_window.Graph().PlotRect().bottom) {
            emit navigate({NavigationKind::Span});
            return true;
        }
        // Elsewhere the second click is a press like the first.
        return OnPress(*mouse);
    }
    case QEvent::Leave:
        emit hovered(-1);
        return false;
    default:
        return false;
    }
}

} // namespace crv
