#include "graph/QPainterCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace crv {

namespace {

constexpr double kUnitsPerInch = 100.0;
constexpr int kLabelFontHeight = 13;
// The longest level line of a one-pixel pen that is drawn as a line, not filled.
constexpr int kShortLevel = 8;

QColor ToQColor(LineColor color)
{
    return QColor(color.red, color.green, color.blue);
}

} // namespace

// Above 100 dpi several pixels share a unit, so a round trip can shift: at 192 dpi pixel 1 gives
// unit 1, which gives pixel 2.
int LogicalFromDeviceX(int x, double dpi)
{
    return static_cast<int>(std::lround(x * kUnitsPerInch / dpi));
}

int LogicalFromDeviceY(int y, double dpi)
{
    return -static_cast<int>(std::lround(y * kUnitsPerInch / dpi));
}

int DeviceFromLogicalX(int x, double dpi)
{
    return DeviceScale(dpi)(x);
}

int DeviceFromLogicalY(int y, double dpi)
{
    return DeviceScale(dpi)(-y);
}

QRect DeviceFromLogical(const GraphRect& rect, double dpiX, double dpiY)
{
    return DeviceFromLogical(rect, DeviceScale(dpiX), DeviceScale(dpiY));
}

QRect DeviceFromLogical(const GraphRect& rect, const DeviceScale& scaleX, const DeviceScale& scaleY)
{
    const int left = scaleX(std::min(rect.left, rect.right));
    const int right = scaleX(std::max(rect.left, rect.right));
    const int top = scaleY(-std::max(rect.top, rect.bottom));
    const int bottom = scaleY(-std::min(rect.top, rect.bottom));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// At 96 dpi 13 units are 12.48, so 12 pixels; the floor of 1 is there because setPixelSize needs a
// size above zero.
QFont QPainterCanvas::LabelFont(double dpiY)
{
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kLabelFontHeight * dpiY / kUnitsPerInch))));
    return font;
}

namespace {

// A raster device at one device pixel a pixel, moved by whole pixels at most.
bool PaintsWholePixels(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (device == nullptr || device->devicePixelRatio() != 1.0)
        return false;
    const int type = device->devType();
    if (type != QInternal::Image && type != QInternal::Widget && type != QInternal::Pixmap)
        return false;
    const QTransform& transform = painter.worldTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::trunc(transform.dx()) &&
           transform.dy() == std::trunc(transform.dy());
}

// The batches' storage of the last canvas of this thread: a chart paints its panes
// one after the other, and a dense pane fills hundreds of kilobytes.
struct SpareBatches {
    std::vector<QPoint> run;
    std::vector<QLine> pending;
    std::vector<QRect> straight;
    std::vector<QLine> penLines;
    std::vector<QRect> rectangles;
};
thread_local SpareBatches t_spare;

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, double dpiX, double dpiY)
    : m_painter(painter), m_dpiX(dpiX), m_dpiY(dpiY), m_scaleX(dpiX), m_scaleY(dpiY), m_font(LabelFont(dpiY)),
      m_painterClipping(painter.hasClipping()), m_painterClip(painter.clipRegion())
{
    // Empty, with the room they had.
    m_run.swap(t_spare.run);
    m_pending.swap(t_spare.pending);
    m_straight.swap(t_spare.straight);
    m_penLines.swap(t_spare.penLines);
    m_rectangles.swap(t_spare.rectangles);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_wholePixels = PaintsWholePixels(painter);
    m_fontKey = m_font.key();
    m_painter.setFont(m_font);
    m_painter.setBrush(ToQColor(m_brush.color));
    ApplyPen();
}

QPainterCanvas::~QPainterCanvas()
{
    Flush();
    // The painter may draw on after the canvas is gone.
    if (m_clip)
        SelectClip(std::nullopt);
    m_run.swap(t_spare.run);
    m_pending.swap(t_spare.pending);
    m_straight.swap(t_spare.straight);
    m_penLines.swap(t_spare.penLines);
    m_rectangles.swap(t_spare.rectangles);
}

QRect QPainterCanvas::DeviceRect(int left, int top, int right, int bottom) const
{
    return DeviceFromLogical(GraphRect{left, top, right, bottom}, m_scaleX, m_scaleY);
}

void QPainterCanvas::ApplyPen()
{
    // A pen is at least one device pixel wide, as on a screen a 0.01 inch line is.
    const int width = std::max(1, static_cast<int>(std::lround(m_pen.width * m_dpiX / kUnitsPerInch)));
    // Line needs the device width for its filled rectangles; 1 unit is 1 pixel at 96 dpi and 6 at
    // 600.
    m_penWidth = width;
    QPen pen(ToQColor(m_pen.color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // One-pixel pens take the painter's fast path for cosmetic pens.
    pen.setCosmetic(width == 1);
    m_painter.setPen(pen);
}

namespace {

// A chart line with more points than pixel columns: the points of one column are
// joined by upright segments, which cover that column from the lowest to the highest
// of them. Without antialiasing the first, lowest, highest and last of them draw the
// same pixels.
void ThinRun(std::vector<QPoint>& run)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < run.size();) {
        std::size_t j = i;
        int low = run[i].y();
        int high = low;
        while (j + 1 < run.size() && run[j + 1].x() == run[i].x()) {
            ++j;
            low = std::min(low, run[j].y());
            high = std::max(high, run[j].y());
        }
        const QPoint first = run[i];
        const QPoint last = run[j];
        if (j - i < 3) {
            for (std::size_t k = i; k <= j; ++k)
                run[out++] = run[k];
        } else {
            const int x = first.x();
            const bool upFirst = first.y() - low <= high - first.y();
            run[out++] = first;
            run[out++] = QPoint(x, upFirst ? low : high);
            run[out++] = QPoint(x, upFirst ? high : low);
            run[out++] = last;
        }
        i = j + 1;
    }
    run.resize(out);
}

} // namespace

void QPainterCanvas::EndRun()
{
    if (m_run.size() > 4 && !m_painter.testRenderHint(QPainter::Antialiasing))
        ThinRun(m_run);
    if (m_run.size() == 2)
        m_pending.emplace_back(m_run[0], m_run[1]);
    else if (m_run.size() > 2)
        Smoothed([this] { m_painter.drawPolyline(m_run.data(), static_cast<int>(m_run.size())); });
    m_run.clear();
}

void QPainterCanvas::FlushRectangles()
{
    if (m_rectangles.empty()) {
        m_rectanglesShowBrush = false;
        return;
    }
    if (!m_rectanglesShowBrush && m_penWidth == 1 && m_wholePixels) {
        // One pixel wide, all outline: a one-pixel pen outlines a rectangle one pixel
        // beyond its right and bottom edges, so each is two columns of the pen, which
        // the pen's lines draw faster than the painter outlines and fills rectangles.
        for (const QRect& rect : m_rectangles) {
            m_penLines.emplace_back(rect.left(), rect.top(), rect.left(), rect.bottom() + 2);
            m_penLines.emplace_back(rect.left() + 1, rect.top(), rect.left() + 1, rect.bottom() + 2);
        }
        m_painter.drawLines(m_penLines.data(), static_cast<int>(m_penLines.size()));
        m_penLines.clear();
    } else {
        m_painter.drawRects(m_rectangles.data(), static_cast<int>(m_rectangles.size()));
    }
    m_rectangles.clear();
    m_rectanglesShowBrush = false;
}

void QPainterCanvas::Flush()
{
    FlushRectangles();
    EndRun();
    if (!m_pending.empty()) {
        Smoothed([this] { m_painter.drawLines(m_pending.data(), static_cast<int>(m_pending.size())); });
        m_pending.clear();
    }
    if (!m_straight.empty()) {
        // Upright ones of a one-pixel pen (dense bars and lines) go out faster as the
        // pen's lines, drawn downwards past their last pixel, which fill the same
        // pixels; so do short level ones (the flat steps of a dense chart line), drawn
        // rightwards past their last pixel, as the painter's cost per rectangle is
        // more than that of a few pixels of a line. Longer level ones stay
        // rectangles: the painter fills a rectangle's row at once, but draws a level
        // line pixel by pixel.
        if (m_penWidth == 1) {
            std::size_t kept = 0;
            for (const QRect& rect : m_straight) {
                if (rect.width() == 1 && rect.height() >= 2)
                    m_penLines.emplace_back(rect.left(), rect.top(), rect.left(), rect.bottom() + 1);
                else if (m_wholePixels && rect.height() == 1 && rect.width() <= kShortLevel)
                    m_penLines.emplace_back(rect.left(), rect.top(), rect.right() + 1, rect.top());
                else
                    m_straight[kept++] = rect;
            }
            m_straight.resize(kept);
            if (!m_penLines.empty()) {
                m_painter.drawLines(m_penLines.data(), static_cast<int>(m_penLines.size()));
                m_penLines.clear();
            }
        }
        if (!m_straight.empty()) {
            const QPen pen = m_painter.pen();
            const QBrush brush = m_painter.brush();
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(pen.color());
            m_painter.drawRects(m_straight.data(), static_cast<int>(m_straight.size()));
            m_painter.setBrush(brush);
            m_painter.setPen(pen);
            m_straight.clear();
        }
    }
}

CanvasPen QPainterCanvas::SelectPen(const CanvasPen& pen)
{
    // Selecting the same pen again must not break up the batch.
    if (pen == m_pen)
        return m_pen;
    Flush();
    const CanvasPen previous = Canvas::SelectPen(pen);
    ApplyPen();
    return previous;
}

CanvasBrush QPainterCanvas::SelectBrush(const CanvasBrush& brush)
{
    // One pixel wide rectangles (the bodies of dense candles) are all outline.
    if (m_rectanglesShowBrush)
        FlushRectangles();
    const CanvasBrush previous = Canvas::SelectBrush(brush);
    m_painter.setBrush(ToQColor(brush.color));
    return previous;
}

std::optional<CanvasRect> QPainterCanvas::SelectClip(const std::optional<CanvasRect>& clip)
{
    // What was drawn before goes out under the clip it was drawn with.
    Flush();
    const std::optional<CanvasRect> previous = Canvas::SelectClip(clip);
    // Going back to the painter's own clip first keeps successive clips from narrowing one
    // another.
    if (m_painterClipping)
        m_painter.setClipRegion(m_painterClip);
    else
        m_painter.setClipping(false);
    if (clip)
        m_painter.setClipRect(DeviceRect(clip->left, clip->top, clip->right, clip->bottom),
                              m_painterClipping ? Qt::IntersectClip : Qt::ReplaceClip);
    return previous;
}

bool QPainterCanvas::SelectAntialiasing(bool on)
{
    // What was drawn before goes out as it was asked for.
    Flush();
    return Canvas::SelectAntialiasing(on);
}

void QPainterCanvas::Smoothed(const std::function<void()>& draw)
{
    if (!m_antialiased) {
        draw();
        return;
    }
    // Only slanted lines are smoothed: upright and level ones (bars, grid) and the
    // rectangles stay sharp on whole pixels. A smoothed line through pixel centres
    // is one pixel wide instead of two half-grey ones.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.translate(0.5, 0.5);
    draw();
    m_painter.restore();
}

void QPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    FlushRectangles();
    const QPoint from = ToDevice(x1, y1);
    const QPoint to = ToDevice(x2, y2);
    if (!m_run.empty() && m_run.back() == from) {
        m_run.push_back(to);
        return;
    }
    EndRun();
    if (from.x() == to.x() || from.y() == to.y()) {
        // Upright and level lines (bars, grid, ticks) are filled as thin
        // rectangles, which the painter does several times faster.
        const int offset = (m_penWidth - 1) / 2;
        const int left = std::min(from.x(), to.x()) - (from.x() == to.x() ? offset : 0);
        const int top = std::min(from.y(), to.y()) - (from.y() == to.y() ? offset : 0);
        const int width = from.x() == to.x() ? m_penWidth : std::abs(to.x() - from.x()) + 1;
        const int height = from.y() == to.y() ? m_penWidth : std::abs(to.y() - from.y()) + 1;
        const QRect rect(left, top, width, height);
        // Upright lines that continue one another in one column (dense bars) fill
        // one rectangle.
        if (!m_straight.empty() && from.x() == to.x()) {
            QRect& previous = m_straight.back();
            if (previous.left() == rect.left() && previous.width() == rect.width() &&
                rect.top() <= previous.bottom() + 1 && previous.top() <= rect.bottom() + 1) {
                previous = previous.united(rect);
                return;
            }
        }
        m_straight.push_back(rect);
        return;
    }
    m_run.push_back(from);
    m_run.push_back(to);
}

void QPainterCanvas::Text(const std::string& text, int left, int top, int right, int bottom, int format)
{
    Flush();
    const QRect rect = DeviceRect(left, top, right, bottom);
    int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    flags |= format == kTextCenter ? Qt::AlignHCenter : (format == kTextRight ? Qt::AlignRight : Qt::AlignLeft);
    const QPen pen = m_painter.pen();
    m_painter.setPen(ToQColor(m_textColor));
    m_painter.drawText(rect, flags, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_painter.setPen(pen);
}

void QPainterCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // What was drawn before stays below; rectangles in a row go out together.
    if (m_rectangles.empty())
        Flush();
    const QRect rect = DeviceRect(left, top, right, bottom);
    if (rect.width() <= 1 && !m_rectangles.empty()) {
        QRect& previous = m_rectangles.back();
        if (previous.width() <= 1 && previous.left() == rect.left() && rect.top() <= previous.bottom() + 1 &&
            previous.top() <= rect.bottom() + 1) {
            previous = previous.united(rect);
            return;
        }
    }
    m_rectangles.push_back(rect);
    m_rectanglesShowBrush = m_rectanglesShowBrush || rect.width() > 1;
}

namespace {

// Rounds up so that a box of this size holds the text: 50 pixels at 96 dpi are 52.08, so 53 units.
TextExtent Measure(const QFont& font, const std::string& text, double dpiX, double dpiY)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return {static_cast<int>(std::ceil(width * kUnitsPerInch / dpiX)),
            static_cast<int>(std::ceil(metrics.height() * kUnitsPerInch / dpiY))};
}

// The extents of the labels this thread measured last, for one font and resolution:
// every paint measures every label of every pane again.
struct MeasuredTexts {
    QString font;
    double dpiX = 0;
    double dpiY = 0;
    std::unordered_map<std::string, TextExtent> extents;
};
thread_local MeasuredTexts t_measured;

} // namespace

TextExtent QPainterCanvas::MeasureText(const std::string& text) const
{
    MeasuredTexts& measured = t_measured;
    if (measured.font != m_fontKey || measured.dpiX != m_dpiX || measured.dpiY != m_dpiY) {
        measured.font = m_fontKey;
        measured.dpiX = m_dpiX;
        measured.dpiY = m_dpiY;
        measured.extents.clear();
    }
    constexpr std::size_t kMostTexts = 4096;
    if (measured.extents.size() > kMostTexts)
        measured.extents.clear();
    const auto found = measured.extents.find(text);
    if (found != measured.extents.end())
        return found->second;
    const TextExtent extent = Measure(m_font, text, m_dpiX, m_dpiY);
    measured.extents.emplace(text, extent);
    return extent;
}

TextExtent MeasureLabelText(const std::string& text, double dpiX, double dpiY)
{
    return Measure(QPainterCanvas::LabelFont(dpiY), text, dpiX, dpiY);
}

} // namespace crv
