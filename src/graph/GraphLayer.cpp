#include "graph/GraphLayer.h"

#include "graph/Canvas.h"

void CGraphLayer::Draw(crv::Canvas& canvas) const
{
    Draw(canvas, m_color);
}

void CGraphLayer::Draw(crv::Canvas& canvas, crv::LineColor color) const
{
    const crv::CanvasPen previous = canvas.SelectPen({color, 1});
    for (const CGraphSegment& segment : m_segments)
        canvas.Line(segment.m_x1, segment.m_y1, segment.m_x2, segment.m_y2);
    canvas.SelectPen(previous);
}
