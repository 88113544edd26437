#include "graph/ChartLook.h"

#include <array>
#include <utility>

namespace crv {

namespace {

constexpr LineColor kWhite{255, 255, 255};

// The dark window: a near-black background, light text, a dim grid.
constexpr LineColor kDarkBackground{28, 30, 36};
constexpr LineColor kDarkText{222, 222, 222};
constexpr LineColor kDarkAxis{150, 150, 156};
constexpr LineColor kDarkGrid{78, 80, 88};
constexpr LineColor kDarkCrosshair{235, 235, 235};

// The modern grid is lighter than the classic one: closer to the background.
constexpr LineColor kModernGrid{222, 222, 222};
constexpr LineColor kModernDarkGrid{50, 52, 60};
constexpr LineColor kModernAxis{140, 140, 140};

constexpr LineColor kUp{0, 150, 70};
constexpr LineColor kDown{215, 40, 40};
constexpr LineColor kDarkUp{60, 196, 120};
constexpr LineColor kDarkDown{240, 84, 84};

// Room for the last-price tag at the right edge.
constexpr int kTagMargin = 60;
// Widest value label written in full: six digits, a price with cents.
constexpr int kCompactRoom = 45;

// The palette's colours as a dark window shows them, in palette order. The bright
// ones read on dark as they are; the dark ones are lightened in their own hue.
constexpr std::array<std::pair<LineColor, LineColor>, kLineColorCount> kDarkCounterparts = {{
    {{0, 0, 0}, {222, 222, 222}},       // black
    {{128, 0, 0}, {255, 110, 110}},     // dark red
    {{0, 128, 0}, {96, 210, 96}},       // dark green
    {{128, 128, 0}, {212, 212, 86}},    // olive
    {{0, 0, 128}, {124, 152, 255}},     // navy
    {{128, 0, 128}, {212, 124, 232}},   // purple
    {{0, 128, 128}, {72, 204, 204}},    // teal
    {{192, 192, 192}, {192, 192, 192}}, // silver
    {{128, 128, 128}, {164, 164, 164}}, // grey
    {{255, 0, 0}, {255, 84, 84}},       // red
    {{0, 255, 0}, {0, 255, 0}},         // green
    {{255, 255, 0}, {255, 255, 0}},     // yellow
    {{0, 0, 255}, {84, 140, 255}},      // blue
    {{255, 0, 255}, {255, 0, 255}},     // magenta
    {{0, 255, 255}, {0, 255, 255}},     // cyan
}};

} // namespace

LineColor ChartLook::DarkLineColor(LineColor color)
{
    for (const auto& [light, dark] : kDarkCounterparts)
        if (light == color)
            return dark;
    // Another colour (a graph's own default): a dark one is mixed half with white.
    const int luminance = (299 * color.red + 587 * color.green + 114 * color.blue) / 1000;
    if (luminance >= 110)
        return color;
    const auto half = [](std::uint8_t c) { return static_cast<std::uint8_t>((c + 255) / 2); };
    return {half(color.red), half(color.green), half(color.blue)};
}

ChartLook ChartLook::Make(bool dark, bool modern)
{
    ChartLook look;
    if (dark) {
        look.background = kDarkBackground;
        look.text = kDarkText;
        look.axis = kDarkAxis;
        look.grid = kDarkGrid;
        look.crosshair = kDarkCrosshair;
        look.darkLines = true;
    }
    if (modern) {
        look.antialiased = true;
        look.upDownColours = true;
        look.up = dark ? kDarkUp : kUp;
        look.down = dark ? kDarkDown : kDown;
        look.grid = dark ? kModernDarkGrid : kModernGrid;
        if (!dark)
            look.axis = kModernAxis;
        look.lastValueTag = true;
        look.compactLabels = true;
        look.compactLabelRoom = kCompactRoom;
        look.minimumRightMargin = kTagMargin;
    }
    return look;
}

ChartLook ChartLook::ForPrint() const
{
    if (background == kWhite && !darkLines)
        return *this;
    ChartLook paper = Make(false, upDownColours);
    // Whatever else the screen had stays: only the colours go back to paper's.
    paper.antialiased = antialiased;
    paper.lastValueTag = lastValueTag;
    paper.compactLabels = compactLabels;
    paper.compactLabelRoom = compactLabelRoom;
    paper.minimumRightMargin = minimumRightMargin;
    return paper;
}

} // namespace crv
