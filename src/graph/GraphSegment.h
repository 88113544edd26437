#pragma once

#include "graph/GraphItem.h"

// A straight line drawn with the canvas's current pen.
class CGraphSegment : public CGraphItem {
public:
    CGraphSegment() = default;
    CGraphSegment(int x1, int y1, int x2, int y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    void Set(int x1, int y1, int x2, int y2)
    {
        m_x1 = x1;
        m_y1 = y1;
        m_x2 = x2;
        m_y2 = y2;
    }
    // Moves to (x1, y1) and draws to (x2, y2).
    void Draw(crv::Canvas& canvas) const override;

    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
};
