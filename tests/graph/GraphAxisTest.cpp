#include "graph/GraphAxis.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    return axis.Grid().At(i);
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
    int y;       // where the tick stands
    int gridEnd; // x of the grid line's far end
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
        EXPECT_EQ(canvas.calls[i].pen.color, (crv::LineColor{0, 0, 0}));
    for (int i : {4, 5}) {
        EXPECT_EQ(canvas.calls[i].kind, CanvasCall::kLine);
        EXPECT_EQ(canvas.calls[i].pen.color, (crv::LineColor{127, 127, 127}));
        EXPECT_EQ(canvas.calls[i].pen.width, 1);
    }
    EXPECT_EQ(canvas.CurrentPen().color, (crv::LineColor{0, 0, 0}));
}

struct OverlapCase {
    const char* name;
    int orientation;
    int max;
    std::vector<std::pair<float, std::string>> labels; // distance and text, in the order added
    std::vector<std::string> shown;
    int gridLines;
};

class LabelOverlap : public ::testing::TestWithParam<OverlapCase> {};

// A short pane: the value axis from y -70 up to -20 (50 units), the date axis from
// x 80 to 280 (200 units). The recording canvas measures 8 units a character and 16
// high; a value text runs 16 down from its rectangle's top, ten above its tick.
TEST_P(LabelOverlap, ALabelThatWouldOverlapOneAlreadyDrawnIsLeftOut)
{
    const OverlapCase& c = GetParam();
    CGraphAxis axis(c.orientation);
    axis.SetTopMargin(20);
    axis.SetBottomMargin(30);
    axis.Layout(300, -100);
    axis.SetMin(0);
    axis.SetMax(c.max);
    for (const auto& [distance, text] : c.labels)
        axis.AddLabel(distance, text);
    RecordingCanvas canvas;
    axis.Draw(canvas);
    std::vector<std::string> texts;
    int grid = 0;
    int ticks = 0;
    for (const CanvasCall& call : canvas.calls) {
        if (call.kind == CanvasCall::kText)
            texts.push_back(call.text);
        else if (call.pen.color == crv::LineColor{127, 127, 127})
            ++grid;
        else
            ++ticks;
    }
    EXPECT_EQ(texts, c.shown);
    // the left-out labels lose their ticks and grid lines too
    EXPECT_EQ(grid, c.gridLines);
    EXPECT_EQ(ticks, 1 + c.gridLines);            // and the axis line
    EXPECT_EQ(axis.TickCount(), c.labels.size()); // the axis itself keeps them all
}

std::vector<std::pair<float, std::string>> Counting(int n)
{
    std::vector<std::pair<float, std::string>> labels;
    for (int i = 0; i <= n; ++i)
        labels.emplace_back(static_cast<float>(i), std::to_string(i));
    return labels;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelOverlap,
    ::testing::Values(
        // 0 .. 10 over 50 units: labels 5 apart, so only every fourth one has room
        OverlapCase{"crowdedValues", CGraphAxis::kVertical, 10, Counting(10), {"0", "4", "8"}, 3},
        // labels 16 apart just fit: the texts touch without overlapping
        OverlapCase{"valuesTouching", CGraphAxis::kVertical, 50, {{0, "a"}, {16, "b"}, {31, "c"}}, {"a", "b"}, 2},
        // "50" is 7.5 above "20"; the empty label at the top keeps its grid line
        OverlapCase{"emptyTopLabel",
                    CGraphAxis::kVertical,
                    100,
                    {{20, "20"}, {50, "50"}, {80, "80"}, {100, ""}},
                    {"20", "80"},
                    3},
        // zero first, then outwards: "-1" is left out for "0", not only for "2" before it
        OverlapCase{"everyLabelDrawnCounts",
                    CGraphAxis::kVertical,
                    4,
                    {{2, "0"}, {3, "1"}, {4, "2"}, {1, "-1"}, {0, "-2"}},
                    {"0", "2", "-2"},
                    3},
        // one unit per position: "Jan" takes 78 .. 102, "Feb" would take 98 .. 122
        OverlapCase{"monthNamesRunTogether",
                    CGraphAxis::kHorizontal,
                    200,
                    {{10, "Jan"}, {30, "Feb"}, {50, "Mar"}, {60, "Apr"}},
                    {"Jan", "Mar"},
                    2},
        // month names keep 4 units between them: 3 is too little
        OverlapCase{"namesThreeUnitsApart", CGraphAxis::kHorizontal, 200, {{10, "Jan"}, {37, "Feb"}}, {"Jan"}, 1},
        OverlapCase{
            "namesFourUnitsApart", CGraphAxis::kHorizontal, 200, {{10, "Jan"}, {38, "Feb"}}, {"Jan", "Feb"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
