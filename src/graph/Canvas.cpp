#include "graph/Canvas.h"

namespace crv {

CanvasPen Canvas::SelectPen(const CanvasPen& pen)
{
    CanvasPen previous = m_pen;
    m_pen = pen;
    return previous;
}

CanvasBrush Canvas::SelectBrush(const CanvasBrush& brush)
{
    CanvasBrush previous = m_brush;
    m_brush = brush;
    return previous;
}

LineColor Canvas::SelectTextColor(LineColor color)
{
    const LineColor previous = m_textColor;
    m_textColor = color;
    return previous;
}

bool Canvas::SelectAntialiasing(bool on)
{
    const bool previous = m_antialiased;
    m_antialiased = on;
    return previous;
}

std::optional<CanvasRect> Canvas::SelectClip(const std::optional<CanvasRect>& clip)
{
    std::optional<CanvasRect> previous = m_clip;
    m_clip = clip;
    return previous;
}

} // namespace crv
