#pragma once

#include "graph/GraphItem.h"

// A rectangle, such as a candle body. Whether the interior is filled with a colour
// is decided by whoever selects the brush; the box only records that it should be.
class CGraphBox : public CGraphItem {
public:
    CGraphBox() = default;
    CGraphBox(int left, int top, int right, int bottom, int filled)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_filled(filled)
    {
    }

    // Outline with the current pen, interior with the current brush.
    void Draw(crv::Canvas& canvas) const override;

    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_filled = 0;
};
