#include "graph/GraphWnd.h"

#include "graph/QPainterCanvas.h"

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
    m_graph.SetCrosshairListener(nullptr);
    m_graph.SetTextMeasure(nullptr);
}

void CGraphWnd::SetTitle(const std::string& text)
{
    m_graph.SetTitle(text);
    const CGraphLabel& title = m_graph.Title();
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
    painter.fillRect(event->rect(), Qt::white);
    crv::QPainterCanvas canvas(painter, logicalDpiX(), logicalDpiY());
    m_graph.Draw(canvas);
}

void CGraphWnd::resizeEvent(QResizeEvent* event)
{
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
        if (const auto strip = m_graph.PressCrosshair(point.x(), point.y())) {
            m_tracking = true;
            RepaintStrip(*strip);
        }
    }
    QWidget::mousePressEvent(event);
}

void CGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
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
