#include "graph/GraphLayer.h"

#include "graph/Canvas.h"

#include <algorithm>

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

void CGraphLayer::AddJoined(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && !m_segments.empty()) {
        CGraphSegment& last = m_segments.back();
        if (last.m_x1 == x1 && last.m_x2 == x1) {
            const int low = std::min(y1, y2);
            const int high = std::max(y1, y2);
            const int lastLow = std::min(last.m_y1, last.m_y2);
            const int lastHigh = std::max(last.m_y1, last.m_y2);
            if (low <= lastHigh && lastLow <= high) {
                // Keeps the direction of the last segment.
                const bool upwards = last.m_y2 >= last.m_y1;
                const int newLow = std::min(low, lastLow);
                const int newHigh = std::max(high, lastHigh);
                last.m_y1 = upwards ? newLow : newHigh;
                last.m_y2 = upwards ? newHigh : newLow;
                return;
            }
        }
    }
    Add(x1, y1, x2, y2);
}
