/*
 * Passes the stored end points to the canvas as one line.
 */
#include "graph/GraphSegment.h"

#include "graph/Canvas.h"

void CGraphSegment::Draw(crv::Canvas& canvas) const
{
    canvas.Line(m_x1, m_y1, m_x2, m_y2);
}
