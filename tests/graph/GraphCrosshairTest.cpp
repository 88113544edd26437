#include "graph/Graph.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 252 positions on the 500-unit plot of a 600 x 300 area (plot x 80 .. 580, y -260 .. -40).
crv::Graph MakeGraph(int positions = 252)
{
    crv::Graph graph;
    graph.SetSeriesCount(1);
    graph.Resize(600, -300);
    graph.SetPositionCount(positions);
    graph.AutoScaleValues(0, 100);
    return graph;
}

struct PositionCase {
    int positions;
    int x;
    int expected;
};

class PositionFromX : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionFromX, EachPositionOwnsTheBandAroundIt)
{
    const PositionCase& c = GetParam();
    crv::Graph graph = MakeGraph(c.positions);
    EXPECT_EQ(graph.PositionFromX(c.x), c.expected);
}

// The date axis runs over N + 1/2 steps: with 252 positions dx = 500 / 252.5 = 1.98,
// position 0 at 81 and position 251 at 579; with 4 positions dx = 111.1, x(0) = 191.
INSTANTIATE_TEST_SUITE_P(Cases, PositionFromX,
                         ::testing::Values(PositionCase{252, 80, 1}, // on the value axis
                                           PositionCase{252, 82, 1}, // position 0 is at 81
                                           PositionCase{252, 83, 2},
                                           PositionCase{252, 578, 251}, // the last band starts at 578.0
                                           PositionCase{252, 579, 252}, PositionCase{252, 580, 252}, // right edge
                                           PositionCase{4, 246, 1},                          // x(0) + dx / 2 = 246.6
                                           PositionCase{4, 247, 2}, PositionCase{4, 524, 4}, // the newest day
                                           // half a step past the newest day: still the newest
                                           PositionCase{4, 580, 4}, PositionCase{0, 80, 1}, // no positions: a step of 1
                                           PositionCase{0, 90, 10}));

TEST(GraphCrosshair, SetPositionCountPutsItOnTheNewestDayAndRebuildReportsIt)
{
    crv::Graph graph = MakeGraph(4);
    std::vector<int> reports;
    graph.SetCrosshairListener([&](int position) { reports.push_back(position); });
    graph.Rebuild();
    EXPECT_TRUE(reports.empty()); // disabled: nothing reported

    graph.EnableCrosshair(true);
    graph.Rebuild();
    EXPECT_EQ(reports, std::vector<int>{4});
    // on the newest day, half a step (55.6) left of the plot's right edge
    const CGraphSegment& marker = graph.Crosshair().m_marker;
    EXPECT_EQ(marker.m_x1, 524);
    EXPECT_EQ(marker.m_y1, -40);
    EXPECT_EQ(marker.m_x2, 524);
    EXPECT_EQ(marker.m_y2, -260);
    EXPECT_EQ(graph.Crosshair().m_strip, (crv::GraphRect{522, -39, 526, -260}));

    ASSERT_TRUE(graph.PressCrosshair(300, -100));
    EXPECT_EQ(reports.back(), 2);

    graph.SetPositionCount(10);
    EXPECT_EQ(graph.GetCrosshairPosition(), 10);
    graph.Rebuild();
    EXPECT_EQ(reports.back(), 10);
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, 556); // 80 + trunc(10 * 500 / 10.5)
}

TEST(GraphCrosshair, RebuildPlacesItAtThePositionsX)
{
    crv::Graph graph = MakeGraph(252);
    graph.EnableCrosshair(true);
    graph.PressCrosshair(83, -100); // position 2
    graph.Rebuild();
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, 83); // 80 + trunc(2 * 1.98)
    graph.PressCrosshair(80, -100);
    graph.Rebuild();
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, 81);
}

TEST(GraphCrosshair, PressOnlyInsideThePlotWhileEnabled)
{
    crv::Graph graph = MakeGraph(252);
    std::vector<int> reports;
    graph.SetCrosshairListener([&](int position) { reports.push_back(position); });
    EXPECT_FALSE(graph.PressCrosshair(300, -100)); // disabled
    graph.EnableCrosshair(true);
    EXPECT_FALSE(graph.PressCrosshair(79, -100));
    EXPECT_FALSE(graph.PressCrosshair(581, -100));
    EXPECT_FALSE(graph.PressCrosshair(300, -261));
    EXPECT_FALSE(graph.PressCrosshair(300, -39));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(graph.GetCrosshairPosition(), 252);

    EXPECT_TRUE(graph.PressCrosshair(80, -260)); // the corner where the axes meet
    EXPECT_TRUE(graph.PressCrosshair(580, -40));
    EXPECT_EQ(reports, (std::vector<int>{1, 252}));
}

TEST(GraphCrosshair, DragIsClampedToThePlot)
{
    crv::Graph graph = MakeGraph(252);
    graph.EnableCrosshair(true);
    std::vector<int> reports;
    graph.SetCrosshairListener([&](int position) { reports.push_back(position); });
    graph.Rebuild();
    graph.PressCrosshair(300, -100);
    graph.DragCrosshair(900);
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, 580);
    graph.DragCrosshair(2000);
    graph.DragCrosshair(10);
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, 80);
    EXPECT_EQ(reports, (std::vector<int>{252, 111, 252, 252, 1}));
}

TEST(GraphCrosshair, MoveRepaintsTheStripBetweenOldAndNewMarker)
{
    crv::Graph graph = MakeGraph(4);
    graph.EnableCrosshair(true);
    graph.Rebuild(); // marker at 524, strip 522 .. 526
    // moving left: from the new x to the old strip's right side
    EXPECT_EQ(graph.DragCrosshair(300), (crv::GraphRect{300, -39, 526, -260}));
    EXPECT_EQ(graph.Crosshair().m_strip, (crv::GraphRect{298, -39, 302, -260}));
    // moving right: from the old strip's left side to the new x
    EXPECT_EQ(graph.DragCrosshair(400), (crv::GraphRect{298, -39, 400, -260}));
    // the marker stands at the mouse, not at the position's x
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, 400);
    EXPECT_EQ(graph.Crosshair().m_marker.m_y1, -40);
    EXPECT_EQ(graph.GetCrosshairPosition(), 3);
}

} // namespace
