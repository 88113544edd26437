#pragma once

#include "graph/GraphLabel.h"
#include "graph/GraphSegment.h"

#include <string>
#include <utility>

// One axis label: the tick mark (the segment itself), the label text, and the
// label's distance from the axis minimum in data units, kept so that the tick can
// be placed again when the axis is laid out or rescaled.
class CGraphTick : public CGraphSegment {
public:
    CGraphTick(float distance, std::string text, int format, int level = 0)
        : m_distance(distance), m_label(std::move(text), format), m_level(level)
    {
    }

    // Draws the tick mark, then the label.
    void Draw(crv::Canvas& canvas) const override;

    float m_distance = 0;
    CGraphLabel m_label;
    // 0 for a label that is always wanted; a finer level (a log axis's 2s and 5s,
    // its whole mantissas ...) shows only where all labels of that level fit.
    int m_level = 0;
};
