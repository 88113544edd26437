#pragma once

#include "graph/Graph.h"
#include "graph/LegendPiece.h"

#include <QWidget>

class QPainter;

#include <string>
#include <vector>

// The window that fills a chart pane: it owns the pane's graph, lays it out in
// logical units (0.01 inch at the screen's logical DPI) on every resize, paints it
// on the background of its look, and moves the crosshair with the left mouse button. The position under
// the crosshair goes to the pane through crosshairMoved, synchronously, on every
// move and at the end of every Rebuild while the crosshair is enabled; the window
// holds the graph's crosshair listener for that, so panes connect to the signal.
// While the mouse hovers, a legend beside the title shows the values of the bar under
// it, on as many lines as the margin above the plot holds; it is never printed.
class CGraphWnd : public QWidget {
    Q_OBJECT

public:
    explicit CGraphWnd(QWidget* parent = nullptr);
    ~CGraphWnd() override;

    crv::Graph& Graph() { return m_graph; }
    const crv::Graph& Graph() const { return m_graph; }

    // Sets the title text and sizes its rectangle to the text on this screen.
    void SetTitle(const std::string& text);
    // Moves the title to (x, y) and measures it on this screen (after printing).
    void PlaceTitle(int x, int y);

    // The logical point (0.01 inch, y up) of a point of the widget, and back.
    QPoint LogicalFromDevice(const QPoint& point) const;
    QRect DeviceFromLogical(const crv::GraphRect& rect) const;

    // The legend line, drawn after the title; empty pieces hide it.
    void SetLegend(std::vector<crv::LegendPiece> pieces);
    const std::vector<crv::LegendPiece>& Legend() const { return m_legend; }
    // Where the legend goes, in device pixels: from the title's line down to the plot.
    QRect LegendRect() const;

signals:
    // The 1-based position of the day under the crosshair.
    void crosshairMoved(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RepaintStrip(const crv::GraphRect& rect);
    void PaintLegend(QPainter& painter) const;

    crv::Graph m_graph;
    // Set from a press inside the plot until the button is released.
    bool m_tracking = false;
    std::vector<crv::LegendPiece> m_legend;
};
