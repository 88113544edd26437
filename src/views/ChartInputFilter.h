#pragma once

#include "views/NavigationInput.h"

#include <QObject>

class CGraphWnd;
class QKeyEvent;
class QMouseEvent;

namespace crv {

// Reads the mouse over a pane's graph window and says what it asks for: the wheel
// zooms around the bar under the mouse, a drag with the middle button, or with the
// left one while the crosshair is off, pans by whole bars, a double-click below the
// plot (on the date axis) asks for the chart's span, and moving without a button
// reports the bar under the mouse. A left press while the crosshair is on is left to
// the graph window, which moves the crosshair with it.
class ChartInputFilter : public QObject {
    Q_OBJECT

public:
    // Installs itself on the window and turns on its mouse tracking.
    explicit ChartInputFilter(CGraphWnd& window);

    // The navigation key of a key press; Other for keys with Ctrl, Alt or Meta held.
    static NavigationKey KeyOf(const QKeyEvent& event);

    bool IsDragging() const { return m_drag.IsActive(); }

signals:
    void navigate(crv::NavigationAction action);
    // The 0-based position under the mouse, or -1 when the mouse left the plot.
    void hovered(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press (or the second click of a double-click): a drag starts with the buttons
    // that pan. The press is always left to the window as well.
    bool OnPress(const QMouseEvent& mouse);
    // The 0-based position whose band holds a point of the window, -1 beside the plot.
    int PositionAt(const QPoint& point) const;
    // Width of one bar in device pixels.
    double PixelsPerBar() const;

    CGraphWnd& m_window;
    DragPan m_drag;
    WheelZoom m_wheel;
    Qt::MouseButton m_dragButton = Qt::NoButton;
};

} // namespace crv
