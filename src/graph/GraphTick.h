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
    CGraphTick(float distance, std::string text, int format) : m_distance(distance), m_label(std::move(text), format) {}

    // Draws the tick mark, then the label.
    void Draw(crv::Canvas& canvas) const override;

    float m_distance = 0;
    CGraphLabel m_label;
};
