#include "shell/AppIcon.h"

#include "shell/PaintedIconEngine.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace crv {

namespace {

// One shape of the drawing on the 64 x 64 grid. The painter and the SVG writer both
// draw from these, so the window icon, the PNGs and the desktop's SVG cannot drift apart.
struct Shape {
    // Tile, Line and Box need two points, Polyline at least one and Dot its centre; the drawing
    // code indexes them without a check.
    enum Kind { Tile, Line, Box, Polyline, Dot };
    Kind kind;
    std::vector<QPointF> points; // Tile, Box: top left and bottom right; Dot: the centre
    qreal radius = 0;            // Tile: of its corners; Dot: of the dot
    QColor fill;                 // not valid: not filled
    // The gradient runs between the heights of points[0] and points[1], so a shape that sets this
    // needs two points as well as a valid fill.
    QColor fillBottom;           // valid: the fill runs from `fill` at the top to this at the bottom
    QColor stroke;               // not valid: no outline
    qreal strokeWidth = 0;
    Qt::PenCapStyle cap = Qt::SquareCap; // QPen's defaults
    Qt::PenJoinStyle join = Qt::BevelJoin;
};

// Heights grow downwards, so each top is the smaller number. The first candle's wick runs from 33
// to 51 and its body from 37 to 47, which leaves 4 units of wick showing at each end.
struct Candle {
    qreal x;
    qreal wickTop, wickBottom;
    qreal bodyTop, bodyBottom;
    bool up;
};

// The centres are 10 apart and the bodies 7 wide, so 3 units stay free between neighbours.
constexpr Candle kCandles[] = {
    {17, 33, 51, 37, 47, false},
    {27, 29, 47, 33, 43, true},
    {37, 31, 45, 35, 41, false},
    {47, 19, 37, 23, 33, true},
};

// The stroke stays invalid, which both outputs take as no outline.
Shape Filled(Shape::Kind kind, std::vector<QPointF> points, const QColor& fill, qreal radius = 0)
{
    Shape shape{kind, std::move(points)};
    shape.fill = fill;
    shape.radius = radius;
    return shape;
}

// The fill stays invalid, so a polyline is drawn as an open line and the area under it is not
// filled.
Shape Stroked(Shape::Kind kind, std::vector<QPointF> points, const QColor& stroke, qreal width,
              Qt::PenCapStyle cap = Qt::SquareCap, Qt::PenJoinStyle join = Qt::BevelJoin)
{
    Shape shape{kind, std::move(points)};
    shape.stroke = stroke;
    shape.strokeWidth = width;
    shape.cap = cap;
    shape.join = join;
    return shape;
}

// The drawing, in painting order.
std::vector<Shape> IconShapes()
{
    // The grid lines lie at half units: a width of 1 around 20.5 covers exactly 20 to 21, one full
    // pixel row when the icon is 64 pixels high.
    std::vector<Shape> shapes;
    // The tile.
    Shape tile = Filled(Shape::Tile, {{4, 4}, {60, 60}}, QColor(0x2b, 0x6c, 0xb8), 12);
    tile.fillBottom = QColor(0x12, 0x2f, 0x5c);
    shapes.push_back(tile);

    // Faint grid lines of a chart.
    for (qreal y : {20.5, 32.5, 44.5})
        shapes.push_back(Stroked(Shape::Line, {{10, y}, {54, y}}, QColor(255, 255, 255, 40), 1));

    // Candlesticks: green up days, red down days, each with a light wick.
    for (const Candle& c : kCandles) {
        // The wick goes in before the body, which then covers its middle. The flat cap ends it
        // exactly at wickTop and wickBottom; a square one would add 1 unit, half the width, at
        // each end.
        shapes.push_back(
            Stroked(Shape::Line, {{c.x, c.wickTop}, {c.x, c.wickBottom}}, QColor(0xe8, 0xee, 0xf6), 2, Qt::FlatCap));
        shapes.push_back(Filled(Shape::Box, {{c.x - 3.5, c.bodyTop}, {c.x + 3.5, c.bodyBottom}},
                                c.up ? QColor(0x3d, 0xd6, 0x7a) : QColor(0xf0, 0x5a, 0x4f)));
    }

    // The rising line with its point on the latest day.
    const QColor gold(0xff, 0xc1, 0x3b);
    shapes.push_back(Stroked(Shape::Polyline, {{10, 44}, {22, 34}, {32, 37}, {44, 22}, {53, 14}}, gold, 3.5,
                             Qt::RoundCap, Qt::RoundJoin));
    // Added last so that it lies over the line's end at the same point; at 8 units across it
    // stands out from the 3.5 wide line.
    shapes.push_back(Filled(Shape::Dot, {{53, 14}}, gold, 4));
    return shapes;
}

void Paint(QPainter& p, const Shape& shape)
{
    // Pen and brush are set for every shape, even to none, because the painter keeps the last
    // ones: a wick's pen would otherwise outline the candle body that follows.
    if (shape.stroke.isValid())
        p.setPen(QPen(shape.stroke, shape.strokeWidth, Qt::SolidLine, shape.cap, shape.join));
    else
        p.setPen(Qt::NoPen);
    if (shape.fillBottom.isValid()) {
        // Both ends share one x, so the colour changes only downwards. The coordinates are grid
        // units, 4 to 60 for the tile, and scale along with the painter.
        QLinearGradient gradient(QPointF(0, shape.points[0].y()), QPointF(0, shape.points[1].y()));
        gradient.setColorAt(0, shape.fill);
        gradient.setColorAt(1, shape.fillBottom);
        p.setBrush(gradient);
    } else if (shape.fill.isValid()) {
        p.setBrush(shape.fill);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    switch (shape.kind) {
    case Shape::Tile:
        p.drawRoundedRect(QRectF(shape.points[0], shape.points[1]), shape.radius, shape.radius);
        break;
    case Shape::Line:
        p.drawLine(shape.points[0], shape.points[1]);
        break;
    case Shape::Box:
        p.drawRect(QRectF(shape.points[0], shape.points[1]));
        break;
    case Shape::Polyline: {
        // drawPath would also fill the path, as if it were closed, with whatever brush is set; the
        // polyline relies on having none.
        QPainterPath path(shape.points[0]);
        for (std::size_t i = 1; i < shape.points.size(); ++i)
            path.lineTo(shape.points[i]);
        p.drawPath(path);
        break;
    }
    case Shape::Dot:
        p.drawEllipse(shape.points[0], shape.radius, shape.radius);
        break;
    }
}

// QString::number ignores the locale, so the decimal sign is a point, as SVG requires, and whole
// numbers come out bare: 20.5 and 4.
QString Number(qreal value)
{
    return QString::number(value);
}

// The value is not escaped, so it must hold no quotes or markup; the callers pass numbers, colour
// names, keywords, point lists and gradient references.
QString Attribute(const char* name, const QString& value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value);
}

// The fill and stroke attributes of a shape; gradients are referred to by `gradientId`.
QString PaintAttributes(const Shape& shape, const QString& gradientId)
{
    QString text;
    if (shape.fillBottom.isValid())
        text += Attribute("fill", QStringLiteral("url(#%1)").arg(gradientId));
    else if (shape.fill.isValid())
        text += Attribute("fill", shape.fill.name());
    else if (shape.kind != Shape::Line)
        text += Attribute("fill", QStringLiteral("none")); // SVG fills an unfilled shape black
    if (shape.stroke.isValid()) {
        text += Attribute("stroke", shape.stroke.name());
        // name() gives the colour without its alpha, so that has to be written separately: the
        // grid lines' 40 of 255 becomes 0.157. Fills get no such attribute, which suffices while
        // the ones in IconShapes are opaque.
        if (shape.stroke.alpha() != 255)
            text += Attribute("stroke-opacity", QString::number(shape.stroke.alphaF(), 'g', 3));
        text += Attribute("stroke-width", Number(shape.strokeWidth));
        // Written out even for the default, since SVG starts from butt caps and QPen from square
        // ones.
        text += Attribute("stroke-linecap", shape.cap == Qt::FlatCap    ? QStringLiteral("butt")
                                            : shape.cap == Qt::RoundCap ? QStringLiteral("round")
                                                                        : QStringLiteral("square"));
        // Of the stroked shapes in the drawing only the polyline has corners. SVG would miter them
        // if nothing were said.
        if (shape.kind == Shape::Polyline)
            text += Attribute("stroke-linejoin", shape.join == Qt::RoundJoin   ? QStringLiteral("round")
                                                 : shape.join == Qt::MiterJoin ? QStringLiteral("miter")
                                                                               : QStringLiteral("bevel"));
    }
    return text;
}

QString SvgElement(const Shape& shape, const QString& gradientId)
{
    const QPointF a = shape.points[0];
    // A dot has a single point, so the second falls back to the first and nothing is read past the
    // end.
    const QPointF b = shape.points.size() > 1 ? shape.points[1] : a;
    QString element;
    switch (shape.kind) {
    case Shape::Tile:
    case Shape::Box:
        // SVG wants a size where the shape holds two corners: the tile from 4,4 to 60,60 becomes x
        // 4, y 4, width 56 and height 56.
        element = QStringLiteral("<rect") + Attribute("x", Number(a.x())) + Attribute("y", Number(a.y())) +
                  Attribute("width", Number(b.x() - a.x())) + Attribute("height", Number(b.y() - a.y()));
        if (shape.kind == Shape::Tile)
            element += Attribute("rx", Number(shape.radius)) + Attribute("ry", Number(shape.radius));
        break;
    case Shape::Line:
        element = QStringLiteral("<line") + Attribute("x1", Number(a.x())) + Attribute("y1", Number(a.y())) +
                  Attribute("x2", Number(b.x())) + Attribute("y2", Number(b.y()));
        break;
    case Shape::Polyline: {
        QStringList points;
        // Gives pairs parted by blanks, here starting "10,44 22,34 32,37".
        for (const QPointF& point : shape.points)
            points << Number(point.x()) + QLatin1Char(',') + Number(point.y());
        element = QStringLiteral("<polyline") + Attribute("points", points.join(QLatin1Char(' ')));
        break;
    }
    case Shape::Dot:
        element = QStringLiteral("<circle") + Attribute("cx", Number(a.x())) + Attribute("cy", Number(a.y())) +
                  Attribute("r", Number(shape.radius));
        break;
    }
    return element + PaintAttributes(shape, gradientId) + QStringLiteral("/>\n");
}

// Paints the drawing at whatever size and pixel ratio is asked for.
class AppIconEngine : public PaintedIconEngine {
public:
    // Mode and state are ignored, so the drawing itself is the same for a disabled or selected
    // icon.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        PaintAppIcon(*painter, rect);
    }

    // The engine has no state of its own, so a new one is a full copy. The caller owns it.
    QIconEngine* clone() const override { return new AppIconEngine; }
};

} // namespace

void PaintAppIcon(QPainter& painter, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The drawing stays square and centred: in a target of 100 x 60 the side is 60, the left
    // margin 20 and the scale 60 / 64 = 0.9375. The move comes before the scaling because the
    // margins are in the target's units.
    const qreal side = std::min(target.width(), target.height());
    painter.translate(target.left() + (target.width() - side) / 2.0, target.top() + (target.height() - side) / 2.0);
    painter.scale(side / 64.0, side / 64.0);
    for (const Shape& shape : IconShapes())
        Paint(painter, shape);
    // Takes back the scale, pen, brush and render hint, so the caller's painter is left as it was
    // handed over.
    painter.restore();
}

QByteArray AppIconSvg()
{
    const std::vector<Shape> shapes = IconShapes();
    QString defs;
    QString body;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        // The index makes the id unique within the file. The gradient's definition and the shape's
        // fill attribute must be given the same one; shapes without a gradient leave it unused.
        const QString id = QStringLiteral("fill%1").arg(i);
        // With userSpaceOnUse the heights are grid units, just as in Paint, and not fractions of
        // the shape.
        if (shape.fillBottom.isValid())
            defs += QStringLiteral("    <linearGradient id=\"%1\" x1=\"0\" y1=\"%2\" x2=\"0\" y2=\"%3\" "
                                   "gradientUnits=\"userSpaceOnUse\">\n"
                                   "      <stop offset=\"0\" stop-color=\"%4\"/>\n"
                                   "      <stop offset=\"1\" stop-color=\"%5\"/>\n"
                                   "    </linearGradient>\n")
                        .arg(id, Number(shape.points[0].y()), Number(shape.points[1].y()), shape.fill.name(),
                             shape.fillBottom.name());
        body += QStringLiteral("  ") + SvgElement(shape, id);
    }
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!-- Corvane's icon, written at build time from the shapes the program paints. -->\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                                 "viewBox=\"0 0 64 64\">\n");
    if (!defs.isEmpty())
        svg += QStringLiteral("  <defs>\n") + defs + QStringLiteral("  </defs>\n");
    svg += body + QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QIcon AppIcon()
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new AppIconEngine);
}

} // namespace crv
