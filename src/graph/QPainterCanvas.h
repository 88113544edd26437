#pragma once

#include "graph/Canvas.h"
#include "graph/Crosshair.h"
#include "graph/DeviceScale.h"

#include <QFont>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace crv {

// A canvas on a QPainter: logical units of 0.01 inch, y up, mapped onto the
// painter's device at the given resolution (a screen's logical DPI, a printer's
// resolution). The device origin is the logical origin.
class QPainterCanvas : public Canvas {
public:
    QPainterCanvas(QPainter& painter, double dpiX, double dpiY);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    CanvasPen SelectPen(const CanvasPen& pen) override;
    CanvasBrush SelectBrush(const CanvasBrush& brush) override;
    std::optional<CanvasRect> SelectClip(const std::optional<CanvasRect>& clip) override;
    bool SelectAntialiasing(bool on) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Text(const std::string& text, int left, int top, int right, int bottom, int format) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    TextExtent MeasureText(const std::string& text) const override;
    bool CoversWholePixels() const override { return m_wholePixels; }

    // Draws the lines collected so far; done by every other call and at destruction.
    void Flush();

    // The labels' font for a resolution: 0.13 inch high.
    static QFont LabelFont(double dpiY);

private:
    // Inline: every line's ends go through it.
    QPoint ToDevice(int x, int y) const { return QPoint(m_scaleX(x), m_scaleY(-y)); }
    // Corner by corner; QRect::normalized would shift the edges by one pixel.
    QRect DeviceRect(int left, int top, int right, int bottom) const;
    void ApplyPen();
    // Runs draw with smoothing when it is selected.
    void Smoothed(const std::function<void()>& draw);

    QPainter& m_painter;
    double m_dpiX;
    double m_dpiY;
    DeviceScale m_scaleX;
    DeviceScale m_scaleY;
    QFont m_font;
    QString m_fontKey;
    // The painter's own clip when the canvas was made; a canvas clip narrows it.
    bool m_painterClipping = false;
    QRegion m_painterClip;
    void EndRun();
    void FlushRectangles();

    // Lines with one pen go to the painter together: lines that continue one
    // another (a chart line) as one polyline, upright and level ones as thin
    // rectangles, the others in one batch.
    std::vector<QPoint> m_run;
    std::vector<QLine> m_pending;
    std::vector<QRect> m_straight;
    // The thin rectangles of a one-pixel pen that go out as the pen's lines.
    std::vector<QLine> m_penLines;
    // Rectangles (candle bodies) with one pen and brush, drawn together in order.
    std::vector<QRect> m_rectangles;
    // Whether one of them is wide enough to show its brush inside its outline.
    bool m_rectanglesShowBrush = false;
    int m_penWidth = 1;
    bool m_wholePixels = false;
};

// The extent of a text in the labels' font (QPainterCanvas::LabelFont), in logical
// units at the given resolution.
TextExtent MeasureLabelText(const std::string& text, double dpiX, double dpiY);

// Conversions between logical units (0.01 inch, y up) and device pixels.
int LogicalFromDeviceX(int x, double dpi);
int LogicalFromDeviceY(int y, double dpi);
int DeviceFromLogicalX(int x, double dpi);
int DeviceFromLogicalY(int y, double dpi);
// A logical rectangle (y up) as a device rectangle.
QRect DeviceFromLogical(const GraphRect& rect, double dpiX, double dpiY);
QRect DeviceFromLogical(const GraphRect& rect, const DeviceScale& scaleX, const DeviceScale& scaleY);

} // namespace crv
