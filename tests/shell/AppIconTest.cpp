#include "shell/AppIcon.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Draws the subset of SVG the icon is written in, read with SVG's own defaults (fill
// black, no stroke, butt caps, miter joins), so that a shape written wrongly shows as
// a difference from what the program paints. Anything else in the document fails.
class SvgSubset {
public:
    explicit SvgSubset(const QByteArray& document) : m_reader(document) {}

    void Draw(QPainter& p)
    {
        while (!m_reader.atEnd()) {
            // End tags, text and comments are passed over. The svg and defs elements are merely
            // entered, so their children arrive here as start elements of their own, while
            // gradients and shapes are read through to their end tag.
            if (m_reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = m_reader.name();
            if (name == u"svg")
                EXPECT_EQ(Text("viewBox"), "0 0 64 64");
            else if (name == u"linearGradient")
                ReadGradient();
            else if (name == u"defs")
                continue;
            else
                DrawShape(p, name.toString());
        }
        // A malformed document also ends the loop, so without this check a broken file would only
        // show as missing shapes.
        EXPECT_FALSE(m_reader.hasError()) << m_reader.errorString().toStdString();
    }

private:
    // Reads from the element the reader stands on, so attributes have to be fetched before the
    // reader moves on. A missing attribute gives an empty string.
    QString Text(const char* attribute) const
    {
        return m_reader.attributes().value(QLatin1String(attribute)).toString();
    }
    bool Has(const char* attribute) const { return m_reader.attributes().hasAttribute(QLatin1String(attribute)); }
    qreal Number(const char* attribute, qreal fallback = 0) const
    {
        // The fallback applies only to a missing attribute; text that is not a number becomes 0.
        return Has(attribute) ? Text(attribute).toDouble() : fallback;
    }

    void ReadGradient()
    {
        EXPECT_EQ(Text("gradientUnits"), "userSpaceOnUse");
        // The id and the end points are taken before the loop, because stepping to the first stop
        // replaces the current attributes.
        const QString id = Text("id");
        QLinearGradient gradient(QPointF(Number("x1"), Number("y1")), QPointF(Number("x2"), Number("y2")));
        // Returns false at the gradient's end tag. Each stop has to be skipped to its own end
        // first, or the next call would return false at once.
        while (m_reader.readNextStartElement()) {
            EXPECT_EQ(m_reader.name(), u"stop");
            gradient.setColorAt(Number("offset"), QColor(Text("stop-color")));
            m_reader.skipCurrentElement();
        }
        m_gradients.insert(id, gradient);
    }

    void SetPaint(QPainter& p) const
    {
        // For "url(#tile)", ten characters long, mid(5, 4) leaves "tile", without the prefix of
        // five characters and the closing bracket. An id not met so far gives a default gradient,
        // which then shows as a difference.
        const QString fill = Has("fill") ? Text("fill") : QStringLiteral("#000000");
        if (fill == u"none")
            p.setBrush(Qt::NoBrush);
        else if (fill.startsWith(u"url(#"))
            p.setBrush(m_gradients.value(fill.mid(5, fill.size() - 6)));
        else
            p.setBrush(QColor(fill));
        if (!Has("stroke") || Text("stroke") == u"none") {
            p.setPen(Qt::NoPen);
            return;
        }
        QColor stroke(Text("stroke"));
        stroke.setAlphaF(static_cast<float>(Number("stroke-opacity", 1)));
        const QString cap = Text("stroke-linecap");
        const QString join = Text("stroke-linejoin");
        // Cap and join are always passed because a QPen's own defaults are a square cap and a
        // bevel join, unlike those of SVG.
        p.setPen(QPen(stroke, Number("stroke-width", 1), Qt::SolidLine,
                      cap == u"round"    ? Qt::RoundCap
                      : cap == u"square" ? Qt::SquareCap
                                         : Qt::FlatCap,
                      join == u"round"   ? Qt::RoundJoin
                      : join == u"bevel" ? Qt::BevelJoin
                                         : Qt::MiterJoin));
    }

    void DrawShape(QPainter& p, const QString& name)
    {
        SetPaint(p);
        if (name == u"rect") {
            const QRectF rect(Number("x"), Number("y"), Number("width"), Number("height"));
            // Each radius stands in for the other when one is missing: with only rx="12" both are
            // 12, and with only ry="12" rx takes it first and ry keeps it. With neither, both are
            // 0 and the corners are square.
            const qreal rx = Number("rx", Number("ry"));
            const qreal ry = Number("ry", rx);
            if (rx > 0)
                p.drawRoundedRect(rect, rx, ry);
            else
                p.drawRect(rect);
        } else if (name == u"line") {
            p.drawLine(QPointF(Number("x1"), Number("y1")), QPointF(Number("x2"), Number("y2")));
        } else if (name == u"polyline") {
            QPainterPath path;
            const QStringList points = Text("points").split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& point : points) {
                const QStringList xy = point.split(QLatin1Char(','));
                const QPointF at(xy.value(0).toDouble(), xy.value(1).toDouble());
                // The first point only sets the start; a line to it would begin at the origin.
                if (path.elementCount() == 0)
                    path.moveTo(at);
                else
                    path.lineTo(at);
            }
            p.drawPath(path);
        } else if (name == u"circle") {
            p.drawEllipse(QPointF(Number("cx"), Number("cy")), Number("r"), Number("r"));
        } else {
            ADD_FAILURE() << "element the icon should not need: " << name.toStdString();
        }
        // Moves to the shape's end tag, after the last use of its attributes.
        m_reader.skipCurrentElement();
    }

    QXmlStreamReader m_reader;
    QHash<QString, QLinearGradient> m_gradients;
};

QImage Blank(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it has to be cleared before anything is painted
    // over it.
    image.fill(Qt::transparent);
    return image;
}

// Returns the largest difference in any one colour or alpha channel, so a single wrong pixel is
// not averaged away. Both images must have the same size, since the loops follow the first.
int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

TEST(AppIcon, TheDesktopSvgShowsWhatTheProgramPaints)
{
    const QByteArray svg = crv::AppIconSvg();
    for (int side : {64, 256}) {
        QImage painted = Blank(side);
        {
            QPainter p(&painted);
            crv::PaintAppIcon(p, QRectF(0, 0, side, side));
        }
        QImage written = Blank(side);
        {
            QPainter p(&written);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.scale(side / 64.0, side / 64.0);
            SvgSubset(svg).Draw(p);
        }
        EXPECT_LE(LargestDifference(painted, written), 2) << side;

        // The drawing itself: a transparent corner, the tile, the gold point of the latest day.
        const qreal unit = side / 64.0;
        EXPECT_EQ(qAlpha(painted.pixel(0, 0)), 0) << side;
        EXPECT_EQ(qAlpha(painted.pixel(static_cast<int>(32 * unit), static_cast<int>(55 * unit))), 255) << side;
        EXPECT_EQ(painted.pixelColor(static_cast<int>(53 * unit), static_cast<int>(14 * unit)),
                  QColor(0xff, 0xc1, 0x3b))
            << side;
    }
}
