#include "shell/AppIcon.h"

#include "shell/PaintedIconEngine.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

struct Candle {
    qreal x;
    qreal wickTop, wickBottom;
    qreal bodyTop, bodyBottom;
    bool up;
};

// Keep in step with src/app/corvane.svg.
constexpr Candle kCandles[] = {
    {17, 33, 51, 37, 47, false},
    {27, 29, 47, 33, 43, true},
    {37, 31, 45, 35, 41, false},
    {47, 19, 37, 23, 33, true},
};

void PaintOnGrid(QPainter& p)
{
    // The tile.
    QLinearGradient sky(QPointF(0, 4), QPointF(0, 60));
    sky.setColorAt(0, QColor(0x2b, 0x6c, 0xb8));
    sky.setColorAt(1, QColor(0x12, 0x2f, 0x5c));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);

    // Faint grid lines of a chart.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (qreal y : {20.5, 32.5, 44.5})
        p.drawLine(QPointF(10, y), QPointF(54, y));

    // Candlesticks: green up days, red down days, each with a light wick.
    for (const Candle& c : kCandles) {
        p.setPen(QPen(QColor(0xe8, 0xee, 0xf6), 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x, c.wickTop), QPointF(c.x, c.wickBottom));
        p.setPen(Qt::NoPen);
        p.setBrush(c.up ? QColor(0x3d, 0xd6, 0x7a) : QColor(0xf0, 0x5a, 0x4f));
        p.drawRect(QRectF(c.x - 3.5, c.bodyTop, 7, c.bodyBottom - c.bodyTop));
    }

    // The rising line with its point on the latest day.
    QPainterPath line(QPointF(10, 44));
    line.lineTo(QPointF(22, 34));
    line.lineTo(QPointF(32, 37));
    line.lineTo(QPointF(44, 22));
    line.lineTo(QPointF(53, 14));
    p.setPen(QPen(QColor(0xff, 0xc1, 0x3b), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xc1, 0x3b));
    p.drawEllipse(QPointF(53, 14), 4, 4);
}

// Paints the drawing at whatever size and pixel ratio is asked for.
class AppIconEngine : public CPaintedIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        PaintAppIcon(*painter, rect);
    }

    QIconEngine* clone() const override { return new AppIconEngine; }
};

} // namespace

void PaintAppIcon(QPainter& painter, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal side = std::min(target.width(), target.height());
    painter.translate(target.left() + (target.width() - side) / 2.0, target.top() + (target.height() - side) / 2.0);
    painter.scale(side / 64.0, side / 64.0);
    PaintOnGrid(painter);
    painter.restore();
}

QIcon AppIcon()
{
    return QIcon(new AppIconEngine);
}
