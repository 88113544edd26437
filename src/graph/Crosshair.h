#pragma once

#include "graph/GraphSegment.h"

// A rectangle in logical units (y up, so top >= bottom).
namespace crv {

struct GraphRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const GraphRect&, const GraphRect&) = default;
};

} // namespace crv

// The crosshair marker (a vertical line over the plot) and the strip that covers
// it two units to each side, which is what must be repainted to erase it.
struct CCrosshair {
    CGraphSegment m_marker;
    crv::GraphRect m_strip;
};
