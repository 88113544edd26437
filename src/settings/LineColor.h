#pragma once

#include <array>
#include <cstdint>

// One palette colour: red, green and blue of 0..255 each.
namespace crv {

struct LineColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const LineColor&, const LineColor&) = default;
};

constexpr int kLineColorCount = 15;

} // namespace crv

// The only palette of the program; every colour setting is an index into it.
// There is no white: line colours are drawn on a white chart.
constexpr std::array<crv::LineColor, crv::kLineColorCount> g_lineColorTable = {{
    {0, 0, 0},       // black
    {128, 0, 0},     // dark red
    {0, 128, 0},     // dark green
    {128, 128, 0},   // olive
    {0, 0, 128},     // navy
    {128, 0, 128},   // purple
    {0, 128, 128},   // teal
    {192, 192, 192}, // silver
    {128, 128, 128}, // grey
    {255, 0, 0},     // red
    {0, 255, 0},     // green
    {255, 255, 0},   // yellow
    {0, 0, 255},     // blue
    {255, 0, 255},   // magenta
    {0, 255, 255},   // cyan
}};

namespace crv {

// The palette colour of a stored index; an index outside 0..14 (an edited
// profile) is clamped into the palette instead of reading past it.
constexpr LineColor PaletteColor(int index)
{
    return g_lineColorTable[index < 0 ? 0 : (index >= kLineColorCount ? kLineColorCount - 1 : index)];
}

} // namespace crv
