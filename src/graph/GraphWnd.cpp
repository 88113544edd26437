#include "graph/GraphWnd.h"

#include "graph/QPainterCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

CGraphWnd::CGraphWnd(QWidget* parent) : QWidget(parent)
{
    // Every paint fills its area white itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_graph.SetCrosshairListener([this](int position) { emit crosshairMoved(position); });
    // The value-label column is as wide as the labels are on this screen.
    m_graph.SetTextMeasure(
        [this](const std::string& text) { return crv::MeasureLabelText(text, logicalDpiX(), logicalDpiY()); });
}

CGraphWnd::~CGraphWnd()
{
    // The callbacks capture this, and m_graph is destroyed after this body, so they go first.
    m_graph.SetCrosshairListener(nullptr);
    m_graph.SetTextMeasure(nullptr);
}

void CGraphWnd::SetTitle(const std::string& text)
{
    m_graph.SetTitle(text);
    const CGraphLabel& title = m_graph.Title();
    // The title keeps its corner; placing it there again measures the new text.
    PlaceTitle(title.m_left, title.m_top);
}

void CGraphWnd::PlaceTitle(int x, int y)
{
    // Text is measured in the screen's font; a scratch image carries the painter.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const crv::QPainterCanvas canvas(painter, logicalDpiX(), logicalDpiY());
    m_graph.PlaceTitle(canvas, x, y);
    update();
}

QPoint CGraphWnd::LogicalFromDevice(const QPoint& point) const
{
    return QPoint(crv::LogicalFromDeviceX(point.x(), logicalDpiX()), crv::LogicalFromDeviceY(point.y(), logicalDpiY()));
}

QRect CGraphWnd::DeviceFromLogical(const crv::GraphRect& rect) const
{
    return crv::DeviceFromLogical(rect, logicalDpiX(), logicalDpiY());
}

void CGraphWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const crv::LineColor background = m_graph.Look().background;
    painter.fillRect(event->rect(), QColor(background.red, background.green, background.blue));
    {
        crv::QPainterCanvas canvas(painter, logicalDpiX(), logicalDpiY());
        m_graph.Draw(canvas);
    }
    if (!m_legend.empty())
        PaintLegend(painter);
}

QRect CGraphWnd::LegendRect() const
{
    // From the title's line down to the plot's top edge; a gap after the title, or at
    // the plot's left edge without one.
    const CGraphLabel& title = m_graph.Title();
    const int gap = 20;
    const int left = title.m_text.empty() ? m_graph.PlotRect().left : std::max(title.m_left, title.m_right) + gap;
    const int x = crv::DeviceFromLogicalX(left, logicalDpiX());
    const int y = crv::DeviceFromLogicalY(title.m_top, logicalDpiY());
    const int lineHeight = QFontMetrics(crv::QPainterCanvas::LabelFont(logicalDpiY())).height();
    const int plotTop = crv::DeviceFromLogicalY(m_graph.PlotRect().top, logicalDpiY());
    return QRect(x, y, std::max(0, width() - x), std::max(lineHeight + 1, plotTop - y));
}

void CGraphWnd::PaintLegend(QPainter& painter) const
{
    const QRect area = LegendRect();
    const QFont font = crv::QPainterCanvas::LabelFont(logicalDpiY());
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int gap = metrics.horizontalAdvance(QStringLiteral("  "));
    // As many lines as the margin above the plot holds, at least one; what does not
    // fit is left out.
    const int lines = std::max(1, area.height() / metrics.height());
    int line = 0;
    int x = area.left();
    for (const crv::LegendPiece& piece : m_legend) {
        const QString text = QString::fromStdString(piece.text);
        const int textWidth = metrics.horizontalAdvance(text);
        if (x > area.left() && x + textWidth > area.right()) {
            if (++line >= lines)
                break;
            x = area.left();
        }
        // In the look's colours, as the lines are drawn: readable on a dark window.
        const crv::ChartLook& look = m_graph.Look();
        const crv::LineColor color = piece.line >= 0 ? look.Line(m_graph.GetLineColor(piece.line)) : look.text;
        painter.setPen(QColor(color.red, color.green, color.blue));
        painter.drawText(QRect(x, area.top() + line * metrics.height(), std::max(0, width() - x), metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        x += textWidth + gap;
    }
}

void CGraphWnd::SetLegend(std::vector<crv::LegendPiece> pieces)
{
    if (pieces == m_legend)
        return;
    // The old lines and the new ones lie in the same strip above the plot.
    m_legend = std::move(pieces);
    update(LegendRect().adjusted(-2, -1, 0, 0));
}

void CGraphWnd::resizeEvent(QResizeEvent* event)
{
    // The height comes out negative as y points up: 960 by 480 pixels at 96 dpi give 1000 and
    // -500.
    const QPoint size = LogicalFromDevice(QPoint(event->size().width(), event->size().height()));
    m_graph.Resize(size.x(), size.y());
    QWidget::resizeEvent(event);
}

void CGraphWnd::RepaintStrip(const crv::GraphRect& rect)
{
    // A pixel more on each side: rounding to device pixels must not cut the marker.
    update(DeviceFromLogical(rect).adjusted(-2, -2, 2, 2));
}

void CGraphWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = LogicalFromDevice(event->position().toPoint());
        // Without a strip from the graph no drag starts and nothing is repainted.
        if (const auto strip = m_graph.PressCrosshair(point.x(), point.y())) {
            m_tracking = true;
            RepaintStrip(*strip);
        }
    }
    QWidget::mousePressEvent(event);
}

void CGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    // The crosshair may be switched off in mid-drag, so it is checked again on each move.
    if (m_tracking && m_graph.IsCrosshairEnabled())
        RepaintStrip(m_graph.DragCrosshair(LogicalFromDevice(event->position().toPoint()).x()));
    QWidget::mouseMoveEvent(event);
}

void CGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_tracking = false;
    QWidget::mouseReleaseEvent(event);
}
