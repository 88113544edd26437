/*
 * Hands a label's stored rectangle to the canvas without measuring the text.
 */
#include "graph/GraphLabel.h"

void CGraphLabel::Draw(crv::Canvas& canvas) const
{
    if (m_text.empty())
        return;
    canvas.Text(m_text, m_left, m_top, m_right, m_bottom, m_format);
}
