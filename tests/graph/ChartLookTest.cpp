#include "graph/ChartLook.h"

#include <gtest/gtest.h>

namespace {

using crv::ChartLook;
using crv::LineColor;

constexpr LineColor kWhite{255, 255, 255};
constexpr LineColor kBlack{0, 0, 0};

bool IsDark(LineColor c)
{
    return c.red + c.green + c.blue < 3 * 80;
}

TEST(ChartLook, ClassicIsTheLookChartsAlwaysHad)
{
    const ChartLook classic = ChartLook::Make(false, false);
    EXPECT_EQ(classic, ChartLook::Classic());
    EXPECT_EQ(classic.background, kWhite);
    EXPECT_EQ(classic.text, kBlack);
    EXPECT_EQ(classic.axis, kBlack);
    EXPECT_EQ(classic.grid, (LineColor{127, 127, 127}));
    EXPECT_FALSE(classic.antialiased);
    EXPECT_FALSE(classic.upDownColours);
    EXPECT_FALSE(classic.lastValueTag);
    EXPECT_FALSE(classic.compactLabels);
    EXPECT_EQ(classic.minimumRightMargin, 0);
    // Lines keep their colours.
    for (const LineColor& color : g_lineColorTable)
        EXPECT_EQ(classic.Line(color), color);
}

TEST(ChartLook, DarkPaletteLightensWhatADarkWindowWouldHide)
{
    const ChartLook dark = ChartLook::Make(true, false);
    EXPECT_TRUE(IsDark(dark.background));
    EXPECT_FALSE(IsDark(dark.text));
    EXPECT_FALSE(IsDark(dark.crosshair));
    // the grid stays between the background and the text
    EXPECT_GT(dark.grid.red, dark.background.red);
    EXPECT_LT(dark.grid.red, dark.text.red);
    // every palette colour reads on the dark background
    for (const LineColor& color : g_lineColorTable)
        EXPECT_FALSE(IsDark(dark.Line(color))) << int(color.red) << "," << int(color.green) << "," << int(color.blue);
    const struct {
        LineColor light;
        LineColor dark;
    } cases[] = {
        {{0, 0, 0}, {222, 222, 222}},       // black Bollinger bands and volume average
        {{0, 0, 128}, {124, 152, 255}},     // navy
        {{0, 0, 255}, {84, 140, 255}},      // blue
        {{0, 255, 255}, {0, 255, 255}},     // cyan reads as it is
        {{128, 0, 64}, {191, 127, 159}},    // not in the palette: half white
        {{200, 200, 200}, {200, 200, 200}}, // light already
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChartLook::DarkLineColor(c.light), c.dark);
}

TEST(ChartLook, ModernTouchesBesideEitherPalette)
{
    for (bool dark : {false, true}) {
        const ChartLook modern = ChartLook::Make(dark, true);
        EXPECT_TRUE(modern.antialiased);
        EXPECT_TRUE(modern.upDownColours);
        EXPECT_TRUE(modern.lastValueTag);
        EXPECT_TRUE(modern.compactLabels);
        EXPECT_GT(modern.compactLabelRoom, 0);
        EXPECT_GT(modern.minimumRightMargin, 20);
        // green up, red down
        EXPECT_GT(modern.up.green, modern.up.red);
        EXPECT_GT(modern.down.red, modern.down.green);
        EXPECT_EQ(modern.background, ChartLook::Make(dark, false).background);
        EXPECT_EQ(modern.darkLines, dark);
    }
    // a lighter grid: nearer the background than the classic grid is
    const auto distance = [](LineColor a, LineColor b) { return std::abs(a.red - b.red); };
    EXPECT_LT(distance(ChartLook::Make(false, true).grid, kWhite), distance(ChartLook::Classic().grid, kWhite));
    const ChartLook dark = ChartLook::Make(true, false);
    const ChartLook darkModern = ChartLook::Make(true, true);
    EXPECT_LT(distance(darkModern.grid, darkModern.background), distance(dark.grid, dark.background));
}

TEST(ChartLook, PrintKeepsAWhitePage)
{
    for (bool modern : {false, true}) {
        const ChartLook screen = ChartLook::Make(true, modern);
        const ChartLook paper = screen.ForPrint();
        EXPECT_EQ(paper, ChartLook::Make(false, modern));
        EXPECT_EQ(paper.background, kWhite);
        EXPECT_EQ(paper.text, kBlack);
        EXPECT_EQ(paper.Line(kBlack), kBlack);
        EXPECT_EQ(paper.minimumRightMargin, screen.minimumRightMargin);
        // the light looks print as they show
        EXPECT_EQ(ChartLook::Make(false, modern).ForPrint(), ChartLook::Make(false, modern));
    }
}

} // namespace
