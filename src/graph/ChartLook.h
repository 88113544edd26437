#pragma once

#include "settings/LineColor.h"

namespace crv {

// How a graph is drawn, apart from where: the colours of the window, its text,
// axes, grid and crosshair, the colour every line is drawn in, and the modern
// touches. Geometry never depends on the colours; the modern look only asks for a
// wider right margin (the last-price tag) and for compact value labels.
struct ChartLook {
    LineColor background{255, 255, 255};
    LineColor text{0, 0, 0};
    // The axis lines and their tick marks.
    LineColor axis{0, 0, 0};
    LineColor grid{127, 127, 127};
    LineColor crosshair{0, 0, 0};
    // Line colours are drawn in their counterparts for a dark window (DarkLineColor).
    bool darkLines = false;

    // The modern touches.
    bool antialiased = false;
    // Price bars and candles of days that closed up and down in these colours.
    bool upDownColours = false;
    LineColor up{0, 0, 0};
    LineColor down{0, 0, 0};
    // A tag with the newest value at the right edge of a graph that was given one.
    bool lastValueTag = false;
    // Value labels wider than compactLabelRoom (0.01 inch) are written as compact
    // numbers (15.2M), instead of widening the left margin for them.
    bool compactLabels = false;
    int compactLabelRoom = 0;
    // The right margin is at least this wide (0.01 inch), so the tag fits in it.
    int minimumRightMargin = 0;

    // The look the program has always had: black on white, a grey grid.
    static ChartLook Classic() { return {}; }
    // The dark palette and the modern appearance, each on or off.
    static ChartLook Make(bool dark, bool modern);
    // The same look on paper: the colours of a white page, the touches kept.
    ChartLook ForPrint() const;

    // The colour a line of this colour is drawn in.
    LineColor Line(LineColor color) const { return darkLines ? DarkLineColor(color) : color; }
    // A line colour that reads on a dark window: the palette's dark colours are
    // lightened, black becomes a light grey; other dark colours are mixed with white.
    static LineColor DarkLineColor(LineColor color);

    friend bool operator==(const ChartLook&, const ChartLook&) = default;
};

} // namespace crv
