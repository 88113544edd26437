#include "graph/Graph.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A 600 x 300 area: the plot runs from y = -260 (the date axis) up to y = -40,
// 220 units. On a log axis from 10 to 1000 each decade takes 110 units; a value v
// lies at -260 + trunc(220 * log(v / 10) / log(100)).
crv::Graph HundredFoldGraph(int cy = -300)
{
    crv::Graph graph;
    graph.Layout(600, cy);
    graph.AutoScaleLog(10, 1000);
    return graph;
}

std::vector<std::string> ShownTexts(const CGraphAxis& axis)
{
    RecordingCanvas canvas; // 16 units a line
    const std::vector<bool> shown = axis.ShownLabels(canvas);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < axis.TickCount(); ++i)
        if (shown[i])
            texts.push_back(axis.Tick(i).m_label.m_text);
    return texts;
}

TEST(LogAxis, LabelsStandAtTheirLogarithms)
{
    const crv::Graph graph = HundredFoldGraph();
    const CGraphAxis& axis = graph.ValueAxis();
    EXPECT_TRUE(axis.IsLogarithmic());
    EXPECT_DOUBLE_EQ(axis.GetMin(), 10);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 1000);
    const struct {
        const char* text;
        int y;
    } cases[] = {
        {"10", -260},  // the axis minimum, on the date axis
        {"100", -150}, // half way: one decade of two
        {"1000", -40}, // the plot's top edge
        {"20", -227},  // 220 * log10(2) / 2 = 33.1
        {"50", -184},  // 220 * log10(5) / 2 = 76.9
        {"200", -117}, // 143.1
        {"500", -74},  // 186.9
        {"30", -208},  // 52.5: the whole mantissas are laid out too
    };
    for (const auto& c : cases) {
        bool found = false;
        for (std::size_t i = 0; i < axis.TickCount(); ++i) {
            if (axis.Tick(i).m_label.m_text != c.text)
                continue;
            found = true;
            EXPECT_EQ(axis.Tick(i).m_y1, c.y) << c.text;
            EXPECT_EQ(axis.Grid().At(i).m_y1, c.y) << c.text;
        }
        EXPECT_TRUE(found) << c.text;
    }
}

TEST(LogAxis, FinerLevelsShowOnlyWhereTheyAllFit)
{
    // 220 units: the 2s and 5s fit between the decades; 40 would run into 50 (its
    // text from -200 to -184, 50's from -190 to -174), so no whole mantissa shows.
    EXPECT_EQ(ShownTexts(HundredFoldGraph().ValueAxis()),
              (std::vector<std::string>{"10", "100", "1000", "20", "50", "200", "500"}));
    // 920 units: 90 and 100 are 21 units apart, so every whole mantissa fits; the
    // halves do not (95 and 100: 10 units).
    const std::vector<std::string> tall = ShownTexts(HundredFoldGraph(-1000).ValueAxis());
    EXPECT_EQ(tall.size(), 3u + 4u + 12u);
    EXPECT_EQ(tall.back(), "900");
    // A 50 unit plot keeps the decades alone: 20 would stand 7 units above 10.
    EXPECT_EQ(ShownTexts(HundredFoldGraph(-130).ValueAxis()), (std::vector<std::string>{"10", "100", "1000"}));
}

TEST(LogAxis, ValuesAndCoordinatesBothWays)
{
    const crv::Graph graph = HundredFoldGraph();
    const struct {
        double value;
        int y;
    } cases[] = {
        {10, -260}, {100, -150}, {1000, -40},
        {20, -227}, {5, -293}, // below the axis minimum: under the date axis, clipped when drawn
        {0, -480},             // no logarithm: one plot height below the date axis
        {-4, -480},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph.YFromValue(c.value), c.y) << c.value;
    EXPECT_NEAR(graph.ValueFromY(-260), 10, 1e-9);
    EXPECT_NEAR(graph.ValueFromY(-150), 100, 1e-9);
    EXPECT_NEAR(graph.ValueFromY(-40), 1000, 1e-9);
    EXPECT_NEAR(graph.ValueFromY(-205), std::sqrt(10.0 * 100.0), 1e-9); // a quarter of the way: 10^1.5
}

TEST(LogAxis, LinesBarsAndOverlaysFollowTheLogarithm)
{
    crv::Graph graph;
    graph.SetSeriesCount(5);
    graph.Layout(600, -300);
    graph.SetPositionCount(3);
    graph.AutoScaleLog(10, 1000);
    const float close[] = {10, 100, 1000}, average[] = {20, 200, 500};
    for (int k = 0; k < 3; ++k) {
        graph.SetValue(0, k, close[k]);
        graph.SetValue(4, k, average[k]);
    }
    graph.ShowLine(1, true);
    graph.Rebuild();
    // the level piece from the axis, then the three days
    const CGraphLayer& line = graph.Line(0);
    ASSERT_EQ(line.Size(), 3u);
    EXPECT_EQ(line.At(0).m_y1, -260);
    EXPECT_EQ(line.At(1).m_y2, -150);
    EXPECT_EQ(line.At(2).m_y2, -40);
    const CGraphLayer& overlay = graph.Line(1);
    ASSERT_EQ(overlay.Size(), 2u);
    EXPECT_EQ(overlay.At(0).m_y1, -227);
    EXPECT_EQ(overlay.At(0).m_y2, -117);
    EXPECT_EQ(overlay.At(1).m_y2, -74);

    // High-low bars: a low of 0 (a damaged day) reaches below the plot, not into it.
    graph.SetMode(crv::Graph::kModeHighLowClose);
    graph.SetValue(1, 1, 200);
    graph.SetValue(2, 1, 0);
    graph.Rebuild();
    EXPECT_EQ(graph.Line(0).At(2).m_y1, -117);
    EXPECT_EQ(graph.Line(0).At(2).m_y2, -480);
}

TEST(LogAxis, LinearScaleComesBack)
{
    crv::Graph graph = HundredFoldGraph();
    graph.AutoScaleValues(100, 250);
    EXPECT_FALSE(graph.ValueAxis().IsLogarithmic());
    EXPECT_EQ(graph.ValueAxis().GetMax(), 260);
    EXPECT_EQ(graph.YFromValue(100), -260);
    // Nothing above zero has no logarithm: the linear axis of AutoScaleValues.
    graph.AutoScaleLog(0, 0);
    EXPECT_FALSE(graph.ValueAxis().IsLogarithmic());
    EXPECT_EQ(graph.ValueAxis().GetMax(), 1);
    EXPECT_EQ(graph.ValueAxis().Tick(0).m_label.m_text, "0.00");
    // A wild high (an overflowed number of a damaged file) has no log scale either,
    // and its whole units stay countable.
    graph.AutoScaleLog(1, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(graph.ValueAxis().IsLogarithmic());
    EXPECT_GT(graph.ValueAxis().GetMax(), 1e18);
}

} // namespace
