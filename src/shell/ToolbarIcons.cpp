#include "shell/ToolbarIcons.h"

#include "resources/CommandIds.h"

#include "shell/PaintedIconEngine.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace crv {

namespace {

// Colours of the drawings; a disabled icon draws everything in kGrey.
struct Palette {
    // The order of the members matters: paint() fills the grey palette by position, so a colour
    // added or moved here has to be matched there.
    QColor ink{40, 40, 40};
    QColor blue{30, 90, 200};
    QColor green{20, 140, 60};
    QColor red{200, 40, 40};
    QColor orange{220, 120, 20};
    QColor paper{255, 255, 255};
    QColor fill{250, 215, 110};
};

using Drawing = std::function<void(QPainter&, const Palette&)>;

// Square caps carry a line half the pen width past its end points. The width is in grid units and
// grows with the icon.
QPen Pen(const QColor& colour, qreal width = 1.0)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Leaves the painter with this pen and no brush, so a drawing that goes on with a filled shape has
// to set its brush again.
void Polyline(QPainter& p, const QColor& colour, std::initializer_list<QPointF> points, qreal width = 1.0)
{
    p.setPen(Pen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(std::data(points), static_cast<int>(points.size()));
}

// The sheet ends at x = 11.5, so the badge that the watch list commands paint over it afterwards
// sticks out on the right.
void ListLines(QPainter& p, const Palette& c)
{
    p.setPen(Pen(c.ink));
    p.setBrush(c.paper);
    // Coordinates end in .5 because a pen one unit wide reaches half a unit to each side: the edge
    // at 1.5 covers 1 to 2, one whole pixel on a 16 x 16 icon.
    p.drawRect(QRectF(1.5, 1.5, 10, 13));
    for (qreal y : {4.5, 7.5, 10.5})
        p.drawLine(QPointF(3.5, y), QPointF(9.5, y));
}

void Caption(QPainter& p, const QColor& colour, const QString& text)
{
    QFont font;
    // The painter's scale applies to the font too, so 8 means half the height of the grid, not 8
    // screen pixels.
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    // The box spans y = 7 to 16, which keeps the text below the calendar's blue band, whose lower
    // edge is at 6.
    p.drawText(QRectF(0, 7, 16, 9), Qt::AlignCenter, text);
}

void Calendar(QPainter& p, const Palette& c, const QString& text)
{
    p.setPen(Pen(c.ink));
    p.setBrush(c.paper);
    p.drawRect(QRectF(0.5, 1.5, 15, 14));
    // Fits exactly inside the frame: the frame's lines cover 0 to 1 on the left, 15 to 16 on the
    // right and 1 to 2 at the top, and the band fills 1 to 15 across and 2 to 6 down.
    p.fillRect(QRectF(1, 2, 14, 4), c.blue);
    Caption(p, c.ink, text);
}

void PriceZigzag(QPainter& p, const QColor& colour)
{
    Polyline(p, colour, {{1.5, 12.5}, {4.5, 9.5}, {6.5, 11.5}, {9.5, 5.5}, {11.5, 8.5}, {14.5, 3.5}});
}

// y grows downwards, so a positive lift moves the curve up: the start at 12.5 goes to 8.5 with
// lift 4 and to 15 with lift -2.5.
void SmoothLine(QPainter& p, const QColor& colour, qreal lift)
{
    QPainterPath path(QPointF(1.5, 12.5 - lift));
    path.cubicTo(QPointF(6, 11 - lift), QPointF(10, 8 - lift), QPointF(14.5, 5.5 - lift));
    p.setPen(Pen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

Drawing DrawingFor(int command)
{
    switch (command) {
    case cmd::NewChart:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            p.setBrush(c.paper);
            p.drawRect(QRectF(0.5, 2.5, 12, 12));
            Polyline(p, c.blue, {{2.5, 11.5}, {5.5, 8.5}, {7.5, 10.5}, {10.5, 5.5}});
            p.setPen(Pen(c.green, 2));
            p.drawLine(QPointF(13, 1), QPointF(13, 7));
            p.drawLine(QPointF(10, 4), QPointF(16, 4));
        };
    case cmd::FileOpen:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            p.setBrush(c.fill);
            p.drawPolygon(QPolygonF({{0.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {0.5, 13.5}}));
            p.setBrush(c.fill.darker(115));
            p.drawPolygon(QPolygonF({{2.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {0.5, 13.5}}));
        };
    case cmd::FilePrint:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            p.setBrush(c.paper);
            p.drawRect(QRectF(3.5, 1.5, 9, 5));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(0.5, 6.5, 15, 6));
            p.setBrush(c.paper);
            p.drawRect(QRectF(3.5, 10.5, 9, 5));
            p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
            p.fillRect(QRectF(12, 8, 2, 1), c.green);
        };
    case cmd::UpdateWatchLists:
        return [](QPainter& p, const Palette& c) {
            ListLines(p, c);
            p.setPen(Pen(c.green, 2));
            p.drawLine(QPointF(13, 6), QPointF(13, 14));
            Polyline(p, c.green, {{10.5, 11.5}, {13, 14.5}, {15.5, 11.5}}, 1.5);
        };
    case cmd::NewWatchList:
        return [](QPainter& p, const Palette& c) {
            ListLines(p, c);
            p.setPen(Pen(c.green, 2));
            p.drawLine(QPointF(13, 8), QPointF(13, 15));
            p.drawLine(QPointF(9.5, 11.5), QPointF(16, 11.5));
        };
    case cmd::DeleteWatchList:
        return [](QPainter& p, const Palette& c) {
            ListLines(p, c);
            p.setPen(Pen(c.red, 2));
            p.drawLine(QPointF(9.5, 8.5), QPointF(15, 14));
            p.drawLine(QPointF(15, 8.5), QPointF(9.5, 14));
        };
    case cmd::RenameWatchList:
        return [](QPainter& p, const Palette& c) {
            ListLines(p, c);
            p.setPen(Pen(c.orange, 2.5));
            p.drawLine(QPointF(8.5, 14.5), QPointF(15, 8));
            p.setPen(Pen(c.ink, 1));
            p.drawLine(QPointF(7.5, 15.5), QPointF(8.5, 14.5));
        };
    case cmd::UpdateAll:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            p.setBrush(c.paper);
            p.drawRect(QRectF(0.5, 0.5, 11, 9));
            p.drawRect(QRectF(2.5, 3.5, 11, 9));
            Polyline(p, c.blue, {{4.5, 10.5}, {7.5, 7.5}, {9.5, 9.5}, {12.5, 5.5}});
            p.setPen(Pen(c.green, 2));
            p.drawLine(QPointF(13, 8), QPointF(13, 14));
            Polyline(p, c.green, {{10.5, 12.5}, {13, 15}, {15.5, 12.5}}, 1.5);
        };
    case cmd::Preferences:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            for (qreal y : {3.5, 8.5, 13.5})
                p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
            p.setBrush(c.blue);
            p.drawRect(QRectF(9.5, 1.5, 3, 4));
            p.drawRect(QRectF(3.5, 6.5, 3, 4));
            p.drawRect(QRectF(7.5, 11.5, 3, 4));
        };
    case cmd::ThreeMonths:
        return [](QPainter& p, const Palette& c) { Calendar(p, c, QStringLiteral("3M")); };
    case cmd::SixMonths:
        return [](QPainter& p, const Palette& c) { Calendar(p, c, QStringLiteral("6M")); };
    case cmd::OneYear:
        return [](QPainter& p, const Palette& c) { Calendar(p, c, QStringLiteral("1Y")); };
    case cmd::TwoYears:
        return [](QPainter& p, const Palette& c) { Calendar(p, c, QStringLiteral("2Y")); };
    case cmd::PriceLine:
        return [](QPainter& p, const Palette& c) { PriceZigzag(p, c.blue); };
    case cmd::PriceHighLowClose:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            const qreal bars[][4] = {{2.5, 6.5, 13.5, 9.5}, {7.5, 3.5, 11.5, 5.5}, {12.5, 1.5, 9.5, 3.5}};
            for (const auto& b : bars) {
                p.drawLine(QPointF(b[0], b[1]), QPointF(b[0], b[2]));
                p.drawLine(QPointF(b[0], b[3]), QPointF(b[0] + 2, b[3]));
            }
        };
    case cmd::PriceOpenHighLowClose:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            const qreal bars[][5] = {
                {3.5, 6.5, 13.5, 11.5, 8.5}, {8.5, 3.5, 11.5, 9.5, 5.5}, {13.5, 1.5, 9.5, 6.5, 3.5}};
            for (const auto& b : bars) {
                p.drawLine(QPointF(b[0], b[1]), QPointF(b[0], b[2]));
                p.drawLine(QPointF(b[0] - 2, b[3]), QPointF(b[0], b[3]));
                p.drawLine(QPointF(b[0], b[4]), QPointF(b[0] + 2, b[4]));
            }
        };
    case cmd::PriceCandlestick:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            p.drawLine(QPointF(4.5, 3.5), QPointF(4.5, 14.5));
            p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 12.5));
            p.setBrush(c.ink);
            p.drawRect(QRectF(2.5, 5.5, 4, 6));
            p.setBrush(c.paper);
            p.drawRect(QRectF(9.5, 3.5, 4, 6));
        };
    case cmd::Sma:
        return [](QPainter& p, const Palette& c) {
            PriceZigzag(p, QColor(150, 150, 150));
            SmoothLine(p, c.blue, 0);
        };
    case cmd::Ema:
        return [](QPainter& p, const Palette& c) {
            PriceZigzag(p, QColor(150, 150, 150));
            SmoothLine(p, c.orange, 1.5);
        };
    case cmd::Bollinger:
        return [](QPainter& p, const Palette& c) {
            SmoothLine(p, c.green, 4);
            SmoothLine(p, c.green, -2.5);
            Polyline(p, c.ink, {{1.5, 11.5}, {4.5, 8.5}, {6.5, 10.5}, {9.5, 6.5}, {11.5, 8.5}, {14.5, 4.5}});
        };
    case cmd::CompareTo:
        return [](QPainter& p, const Palette& c) {
            PriceZigzag(p, c.blue);
            Polyline(p, c.red, {{1.5, 4.5}, {5.5, 6.5}, {8.5, 9.5}, {11.5, 10.5}, {14.5, 13.5}});
        };
    case cmd::Crosshair:
        return [](QPainter& p, const Palette& c) {
            p.setPen(Pen(c.ink));
            p.drawLine(QPointF(7.5, 0.5), QPointF(7.5, 15.5));
            p.drawLine(QPointF(0.5, 7.5), QPointF(15.5, 7.5));
            p.setPen(Pen(c.red));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(7.5, 7.5), 4, 4);
        };
    default:
        return {};
    }
}

// Paints a drawing scaled from the 16 x 16 grid onto whatever size is asked for.
class VectorIconEngine : public PaintedIconEngine {
public:
    explicit VectorIconEngine(Drawing drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        Palette palette;
        if (mode == QIcon::Disabled) {
            const QColor grey(160, 160, 160);
            // By position: the five line colours become one grey, while paper and fill stay
            // lighter so that outlines still show against them.
            palette = {grey, grey, grey, grey, grey, QColor(245, 245, 245), QColor(225, 225, 225)};
        }
        // The painter belongs to the caller; restore() undoes the hint, the transform and whatever
        // pen, brush and font the drawing sets.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(rect.topLeft());
        // The shorter side sets the scale and the rest is split evenly: a 32 x 24 rectangle gives
        // side 24, scale 1.5 and an offset of 4 from the left. The offset comes before scale()
        // because it is in units of the rectangle, not of the grid.
        const qreal side = std::min(rect.width(), rect.height());
        painter->translate((rect.width() - side) / 2.0, (rect.height() - side) / 2.0);
        painter->scale(side / 16.0, side / 16.0);
        m_drawing(*painter, palette);
        painter->restore();
    }

    QIconEngine* clone() const override { return new VectorIconEngine(m_drawing); }

private:
    Drawing m_drawing;
};

} // namespace

QIcon ToolbarIcon(int command)
{
    Drawing drawing = DrawingFor(command);
    // The test runs before the move, so drawing is still intact when it is checked.
    return drawing ? QIcon(new VectorIconEngine(std::move(drawing))) : QIcon();
}

} // namespace crv
