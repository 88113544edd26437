/*
 * Draws a layer's items in stored order with one shared pen.
 */
#include "graph/GraphLayer.h"

#include "graph/Canvas.h"

void CGraphLayer::Draw(crv::Canvas& canvas) const
{
    const crv::CanvasPen previous = canvas.SelectPen({m_color, 1});
    for (const auto& item : m_items)
        item->Draw(canvas);
    // Without this, later drawing would keep the layer's colour.
    canvas.SelectPen(previous);
}
