#pragma once

#include "graph/Canvas.h"
#include "graph/GraphItem.h"

#include <string>
#include <utility>

// A text placed in a rectangle (left, top, right, bottom in logical units, y up).
class CGraphLabel : public CGraphItem {
public:
    CGraphLabel() = default;
    explicit CGraphLabel(std::string text, int format = crv::kTextCenter) : m_text(std::move(text)), m_format(format) {}

    void SetRect(int left, int top, int right, int bottom)
    {
        m_left = left;
        m_top = top;
        m_right = right;
        m_bottom = bottom;
    }
    // Draws the text into the rectangle with the format; an empty text draws nothing.
    void Draw(crv::Canvas& canvas) const override;

    std::string m_text;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_format = crv::kTextCenter;
};
