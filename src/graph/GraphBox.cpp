/*
 * Passes the four stored edges on unchanged, without reading m_filled or selecting a brush.
 */
#include "graph/GraphBox.h"

#include "graph/Canvas.h"

void CGraphBox::Draw(crv::Canvas& canvas) const
{
    canvas.Rectangle(m_left, m_top, m_right, m_bottom);
}
