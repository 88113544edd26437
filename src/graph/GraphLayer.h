#pragma once

#include "graph/GraphSegment.h"
#include "settings/LineColor.h"

#include <vector>

namespace crv {
class Canvas;
}

// The segments of one pen colour: a chart line, a set of bars, an axis grid.
// The segments are kept by value in one array: a rebuild refills thousands of
// them, and the array keeps its room from one rebuild to the next.
class CGraphLayer {
public:
    explicit CGraphLayer(crv::LineColor color = {0, 0, 0}, int visible = 0) : m_color(color), m_visible(visible) {}

    void Add(int x1, int y1, int x2, int y2) { m_segments.emplace_back(x1, y1, x2, y2); }
    // Add, except that an upright segment that overlaps or touches the last one, in
    // the same column and upright too, lengthens it: more days than the plot has
    // columns draw the same with one segment per column.
    void AddJoined(int x1, int y1, int x2, int y2);
    // Deletes every segment.
    void Clear() { m_segments.clear(); }
    std::size_t Size() const { return m_segments.size(); }
    const CGraphSegment& At(std::size_t i) const { return m_segments[i]; }
    CGraphSegment& At(std::size_t i) { return m_segments[i]; }

    // Draws every segment in order with a solid pen of width 1 in the layer's
    // colour, then restores the canvas's previous pen. The visible flag is not
    // looked at.
    void Draw(crv::Canvas& canvas) const;
    // The same in another colour (a look's colour for the layer's).
    void Draw(crv::Canvas& canvas, crv::LineColor color) const;

    crv::LineColor m_color;
    int m_visible = 0;

private:
    std::vector<CGraphSegment> m_segments;
};
