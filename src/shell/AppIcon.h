#pragma once

#include <QByteArray>
#include <QIcon>

class QPainter;
class QRectF;

namespace crv {

// Corvane's own icon: candlesticks and a rising line on a blue tile, drawn as vector
// shapes on a 64 x 64 grid so that it is sharp at every size and device pixel ratio.
void PaintAppIcon(QPainter& painter, const QRectF& target);

// The same shapes as an SVG document of 64 x 64 units, for the desktop.
QByteArray AppIconSvg();

// The icon of the program's windows.
QIcon AppIcon();

} // namespace crv
