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

} // namespace crv
