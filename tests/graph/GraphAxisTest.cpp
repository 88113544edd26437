#include "graph/GraphAxis.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

void ExpectSegment(const CGraphSegment& actual, Segment expected)
{
    EXPECT_EQ(actual.m_x1, expected.x1);
    EXPECT_EQ(actual.m_y1, expected.y1);
    EXPECT_EQ(actual.m_x2, expected.x2);
    EXPECT_EQ(actual.m_y2, expected.y2);
}

const CGraphSegment& GridLine(const CGraphAxis& axis, std::size_t i)
{
    return static_cast<const CGraphSegment&>(axis.Grid().At(i));
}

// A 600 x 300 pixel area at 100 dpi is (600, -300) in logical units.
TEST(GraphAxisLayout, DefaultMarginsGiveThePlotArea)
{
    CGraphAxis date(CGraphAxis::kHorizontal);
    CGraphAxis value(CGraphAxis::kVertical);
    date.Layout(600, -300);
    value.Layout(600, -300);
    ExpectSegment(date.AxisLine(), {80, -260, 580, -260});
    ExpectSegment(value.AxisLine(), {80, -260, 80, -40});
}

TEST(GraphAxisLayout, MarginsMoveTheAxisLines)
{
    CGraphAxis value(CGraphAxis::kVertical);
    value.SetTopMargin(20);
    value.SetBottomMargin(30);
    value.SetLeftMargin(150);
    value.SetRightMargin(50);
    value.Layout(800, -500);
    ExpectSegment(value.AxisLine(), {150, -470, 150, -20});
    CGraphAxis date(CGraphAxis::kHorizontal);
    date.SetLeftMargin(150);
    date.SetRightMargin(50);
    date.SetBottomMargin(30);
    date.Layout(800, -500);
    ExpectSegment(date.AxisLine(), {150, -470, 750, -470});
}

struct HorizontalLabelCase {
    const char* name;
    int max;
    float distance;
    int x; // where the tick stands
};

class HorizontalLabelPlacement : public ::testing::TestWithParam<HorizontalLabelCase> {};

TEST_P(HorizontalLabelPlacement, TickTextAndGridFollowTheOffset)
{
    const HorizontalLabelCase& c = GetParam();
    CGraphAxis date(CGraphAxis::kHorizontal);
    date.Layout(600, -300);
    date.SetMin(0);
    date.SetMax(c.max);
    date.AddLabel(c.distance, "Jun");
    ASSERT_EQ(date.TickCount(), 1u);
    const CGraphTick& tick = date.Tick(0);
    ExpectSegment(tick, {c.x, -260, c.x, -265});
    EXPECT_EQ(tick.m_label.m_text, "Jun");
    EXPECT_EQ(tick.m_label.m_format, crv::kTextCenter);
    EXPECT_EQ(tick.m_label.m_left, c.x - 25);
    EXPECT_EQ(tick.m_label.m_right, c.x + 25);
    EXPECT_EQ(tick.m_label.m_top, -267);
    EXPECT_EQ(tick.m_label.m_bottom, -317);
    ExpectSegment(GridLine(date, 0), {c.x, -259, c.x, -40});
}

INSTANTIATE_TEST_SUITE_P(Cases, HorizontalLabelPlacement,
                         ::testing::Values(HorizontalLabelCase{"step5", 100, 10, 130},
                                           HorizontalLabelCase{"atMinimum", 100, 0, 80},
                                           HorizontalLabelCase{"atMaximum", 100, 100, 580},
                                           // 500 / 252 * 21 = 41.67, truncated
                                           HorizontalLabelCase{"truncated", 252, 21, 121},
                                           // 500 / 7 * 3 = 214.29: the float scale, not 71 * 3
                                           HorizontalLabelCase{"floatScale", 7, 3, 294}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VerticalLabelCase {
    const char* name;
    int min;
    int max;
    float distance;
    int y;        // where the tick stands
    int gridEnd;  // x of the grid line's far end
};

class VerticalLabelPlacement : public ::testing::TestWithParam<VerticalLabelCase> {};

TEST_P(VerticalLabelPlacement, TickTextAndGridFollowTheOffset)
{
    const VerticalLabelCase& c = GetParam();
    CGraphAxis value(CGraphAxis::kVertical);
    value.Layout(600, -300);
    value.SetMax(c.max);
    value.SetMin(c.min);
    value.AddLabel(c.distance, "12");
    ASSERT_EQ(value.TickCount(), 1u);
    const CGraphTick& tick = value.Tick(0);
    ExpectSegment(tick, {80, c.y, 75, c.y});
    EXPECT_EQ(tick.m_label.m_format, crv::kTextRight);
    EXPECT_EQ(tick.m_label.m_left, 0);
    EXPECT_EQ(tick.m_label.m_right, 73);
    EXPECT_EQ(tick.m_label.m_top, c.y + 10);
    EXPECT_EQ(tick.m_label.m_bottom, c.y - 10);
    ExpectSegment(GridLine(value, 0), {81, c.y, c.gridEnd, c.y});
}

INSTANTIATE_TEST_SUITE_P(Cases, VerticalLabelPlacement,
                         ::testing::Values(
                             // 220 units over 0..5: 44 per unit
                             VerticalLabelCase{"oneUnit", 0, 5, 1, -216, 580},
                             VerticalLabelCase{"halfUnit", 0, 5, 0.5f, -238, 580},
                             VerticalLabelCase{"top", 0, 5, 5, -40, 580},
                             // a label at the minimum: its grid line is one point
                             VerticalLabelCase{"atMinimum", 0, 5, 0, -260, 81},
                             // 220 / 160 * 20 = 27.5, truncated towards zero
                             VerticalLabelCase{"truncated", 100, 260, 20, -233, 580},
                             // max = min: scale 0, every label on the axis minimum
                             VerticalLabelCase{"flat", 7, 7, 3, -260, 81}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphAxisLabels, AnUnscaledAxisIgnoresLabels)
{
    CGraphAxis value(CGraphAxis::kVertical);
    value.Layout(600, -300);
    value.SetMin(-5);
    value.AddLabel(1, "x");
    EXPECT_EQ(value.TickCount(), 0u);
    EXPECT_EQ(value.Grid().Size(), 0u);
}

TEST(GraphAxisLabels, LayoutAndSetMaxPlaceLabelsAgainButSetMinDoesNot)
{
    CGraphAxis date(CGraphAxis::kHorizontal);
    date.Layout(600, -300);
    date.SetMax(100);
    date.AddLabel(50, "a");
    EXPECT_EQ(date.Tick(0).m_x1, 330);

    date.SetMin(50); // kept until the next re-placing
    EXPECT_EQ(date.Tick(0).m_x1, 330);

    date.SetMin(0);
    date.SetMax(50); // 10 units per position now
    EXPECT_EQ(date.Tick(0).m_x1, 580);

    date.Layout(1100, -600); // plot 80 .. 1080, 20 per position; axis at y -560
    ExpectSegment(date.Tick(0), {1080, -560, 1080, -565});
    ExpectSegment(GridLine(date, 0), {1080, -559, 1080, -40});
}

TEST(GraphAxisLabels, HorizontalAxisKeepsLabelsWhileItsRangeIsEmpty)
{
    CGraphAxis date(CGraphAxis::kHorizontal);
    date.Layout(600, -300);
    date.SetMax(100);
    date.AddLabel(50, "a");
    date.SetMin(100);
    date.SetMax(100);
    EXPECT_EQ(date.Tick(0).m_x1, 330);
}

TEST(GraphAxisLabels, ClearLabelsRemovesTicksAndGrid)
{
    CGraphAxis date(CGraphAxis::kHorizontal);
    date.Layout(600, -300);
    date.SetMax(10);
    date.AddLabel(1, "a");
    date.AddLabel(2, "b");
    date.ClearLabels();
    EXPECT_EQ(date.TickCount(), 0u);
    EXPECT_EQ(date.Grid().Size(), 0u);
}

TEST(GraphAxisDraw, LineThenTicksThenGreyGrid)
{
    CGraphAxis value(CGraphAxis::kVertical);
    value.Layout(600, -300);
    value.SetMax(5);
    value.AddLabel(1, "1");
    value.AddLabel(2, "");
    RecordingCanvas canvas;
    value.Draw(canvas);
    // axis line, tick 1 and its text, tick 2 (empty text draws nothing), two grid lines
    ASSERT_EQ(canvas.calls.size(), 6u);
    EXPECT_EQ(canvas.calls[0].kind, CanvasCall::kLine);
    EXPECT_EQ(canvas.calls[0].a, 80);
    EXPECT_EQ(canvas.calls[0].d, -40);
    EXPECT_EQ(canvas.calls[1].kind, CanvasCall::kLine);
    EXPECT_EQ(canvas.calls[2].kind, CanvasCall::kText);
    EXPECT_EQ(canvas.calls[2].text, "1");
    EXPECT_EQ(canvas.calls[3].kind, CanvasCall::kLine);
    for (int i : {0, 1, 3})
        EXPECT_EQ(canvas.calls[i].pen.color, (CLineColor{0, 0, 0}));
    for (int i : {4, 5}) {
        EXPECT_EQ(canvas.calls[i].kind, CanvasCall::kLine);
        EXPECT_EQ(canvas.calls[i].pen.color, (CLineColor{127, 127, 127}));
        EXPECT_EQ(canvas.calls[i].pen.width, 1);
    }
    EXPECT_EQ(canvas.CurrentPen().color, (CLineColor{0, 0, 0}));
}

} // namespace
