/*
 * Draws a tick as its mark and its label on one canvas.
 */
#include "graph/GraphTick.h"

void CGraphTick::Draw(crv::Canvas& canvas) const
{
    // The qualified name avoids virtual dispatch, which would recurse here.
    CGraphSegment::Draw(canvas);
    m_label.Draw(canvas);
}
