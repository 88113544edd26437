#pragma once

#include <string>

namespace crv {

// A run of a pane's legend line drawn in one colour: the colour of graph line `line`,
// or the text colour for -1.
struct LegendPiece {
    std::string text;
    int line = -1;
    friend bool operator==(const LegendPiece&, const LegendPiece&) = default;
};

} // namespace crv
