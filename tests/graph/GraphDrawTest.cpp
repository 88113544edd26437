#include "graph/Graph.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr crv::LineColor kBlack{0, 0, 0};
constexpr crv::LineColor kGrey{127, 127, 127};
constexpr crv::LineColor kWhite{255, 255, 255};

// A small candle chart with everything Draw shows: labels on both axes, one
// overlay, an up and a down candle, a title and the crosshair.
crv::Graph MakeCandleGraph()
{
    crv::Graph graph;
    graph.SetMode(crv::Graph::kModeCandle);
    graph.SetSeriesCount(5);
    graph.Resize(600, -300);
    graph.SetPositionCount(2);
    graph.AutoScaleValues(0, 200); // 0 .. 220 in steps of 20
    graph.AddDateLabel(1, "Jan");
    const float close[] = {50, 20}, high[] = {60, 60}, low[] = {10, 10}, open[] = {20, 50}, avg[] = {30, 40};
    for (int k = 0; k < 2; ++k) {
        graph.SetValue(0, k, close[k]);
        graph.SetValue(1, k, high[k]);
        graph.SetValue(2, k, low[k]);
        graph.SetValue(3, k, open[k]);
        graph.SetValue(4, k, avg[k]);
    }
    graph.ShowLine(1, true);
    graph.SetLineColor(0, {0, 0, 128});
    graph.SetLineColor(1, {0, 128, 0});
    graph.SetCandleColor({128, 0, 0});
    graph.SetTitle("IBM 03/07/05");
    graph.SetTitlePos(80, -10);
    graph.EnableCrosshair(true);
    graph.Rebuild();
    return graph;
}

TEST(GraphDraw, DrawsInOrderWithEachLayersPen)
{
    const crv::Graph graph = MakeCandleGraph();
    RecordingCanvas canvas;
    graph.Draw(canvas);
    const std::vector<CanvasCall>& calls = canvas.calls;

    std::size_t i = 0;
    // date axis: line, tick, text, grid
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[i].kind, CanvasCall::kLine);
    EXPECT_EQ(calls[i].a, 80);
    EXPECT_EQ(calls[i].c, 580);
    EXPECT_EQ(calls[i].pen.color, kBlack);
    EXPECT_EQ(calls[++i].kind, CanvasCall::kLine);
    EXPECT_EQ(calls[++i].text, "Jan");
    EXPECT_EQ(calls[++i].pen.color, kGrey);
    // value axis: line, 12 ticks with texts, 12 grid lines
    ++i;
    EXPECT_EQ(calls[i].kind, CanvasCall::kLine);
    EXPECT_EQ(calls[i].b, -260);
    EXPECT_EQ(calls[i].d, -40);
    i += 1 + 2 * 12;
    for (int g = 0; g < 12; ++g, ++i)
        EXPECT_EQ(calls[i].pen.color, kGrey) << i;
    // line 0: the two high-low segments; two days over 2.5 steps of 200
    for (int x : {280, 480}) {
        EXPECT_EQ(calls[i].kind, CanvasCall::kLine);
        EXPECT_EQ(calls[i].a, x);
        EXPECT_EQ(calls[i].pen.color, (crv::LineColor{0, 0, 128}));
        ++i;
    }
    // line 1: the overlay
    EXPECT_EQ(calls[i].pen.color, (crv::LineColor{0, 128, 0}));
    EXPECT_EQ(calls[i].a, 280);
    EXPECT_EQ(calls[i].c, 480);
    ++i;
    // the bodies: first day closed above its open (white inside), second below (filled)
    ASSERT_EQ(calls[i].kind, CanvasCall::kRectangle);
    EXPECT_EQ(calls[i].pen.color, (crv::LineColor{128, 0, 0}));
    EXPECT_EQ(calls[i].brush.color, kWhite);
    EXPECT_EQ(calls[i].b, -240); // open 20
    EXPECT_EQ(calls[i].d, -210); // close 50
    ++i;
    ASSERT_EQ(calls[i].kind, CanvasCall::kRectangle);
    EXPECT_EQ(calls[i].pen.color, (crv::LineColor{128, 0, 0}));
    EXPECT_EQ(calls[i].brush.color, (crv::LineColor{128, 0, 0}));
    // 70 % of the step wide, inside the plot
    EXPECT_EQ(calls[i].a, 480 - 70);
    EXPECT_EQ(calls[i].c, 480 + 70);
    ++i;
    // the title, then the crosshair with the default pen
    ASSERT_EQ(calls[i].kind, CanvasCall::kText);
    EXPECT_EQ(calls[i].text, "IBM 03/07/05");
    EXPECT_EQ(calls[i].format, crv::kTextLeft);
    EXPECT_EQ(calls[i].a, 80);
    EXPECT_EQ(calls[i].b, -10);
    ++i;
    ASSERT_EQ(calls[i].kind, CanvasCall::kLine);
    EXPECT_EQ(calls[i].pen.color, kBlack);
    EXPECT_EQ(calls[i].a, 480);
    EXPECT_EQ(calls[i].b, -40);
    EXPECT_EQ(calls[i].d, -260);
    EXPECT_EQ(calls.size(), i + 1);
    // pen and brush are restored
    EXPECT_EQ(canvas.CurrentPen().color, kBlack);
    EXPECT_EQ(canvas.CurrentBrush().color, kWhite);
}

struct ClipCase {
    const char* name;
    int mode;
    // series 0 to 3 (close, high, low, open) and overlay series 4, two positions
    float values[5][2];
};

class GraphDrawClip : public ::testing::TestWithParam<ClipCase> {};

// The value axis runs 0 .. 220 over the plot 80 .. 580 x -260 .. -40; every value
// below 0 or above 220 lies outside it.
TEST_P(GraphDrawClip, SeriesAreClippedToThePlotAndNothingElseIs)
{
    const ClipCase& c = GetParam();
    constexpr crv::LineColor kSeries{0, 0, 128};
    constexpr crv::LineColor kOverlay{0, 128, 0};
    constexpr crv::LineColor kCandle{128, 0, 0};
    crv::Graph graph;
    graph.SetMode(c.mode);
    graph.SetSeriesCount(5);
    graph.Resize(600, -300);
    graph.SetPositionCount(2);
    graph.AutoScaleValues(0, 200);
    graph.AddDateLabel(1, "Jan");
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 2; ++k)
            graph.SetValue(s, k, c.values[s][k]);
    graph.ShowLine(1, true);
    graph.SetLineColor(0, kSeries);
    graph.SetLineColor(1, kOverlay);
    graph.SetCandleColor(kCandle);
    graph.SetTitle("TEST");
    graph.SetTitlePos(80, -10);
    graph.EnableCrosshair(true);
    graph.Rebuild();

    RecordingCanvas canvas;
    graph.Draw(canvas);
    const crv::CanvasRect plot{80, -40, 580, -260};
    int clipped = 0;
    for (const CanvasCall& call : canvas.calls) {
        const bool series =
            call.kind == CanvasCall::kRectangle ||
            (call.kind == CanvasCall::kLine && (call.pen.color == kSeries || call.pen.color == kOverlay));
        if (series) {
            ++clipped;
            EXPECT_EQ(call.clip, plot) << call.a << "," << call.b << " " << call.c << "," << call.d;
        } else {
            // axes, ticks, labels, grid, title and crosshair keep their places outside
            EXPECT_FALSE(call.clip.has_value()) << call.text << " " << call.a << "," << call.b;
        }
    }
    EXPECT_GT(clipped, 0);
    EXPECT_FALSE(canvas.CurrentClip().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphDrawClip,
    ::testing::Values(
        // a close below the axis minimum draws the line through the date labels
        ClipCase{"lineBelowTheAxis", crv::Graph::kModeLine, {{50, -40}, {}, {}, {}, {60, 70}}},
        // an overlay above the axis maximum leaves the plot at its top edge
        ClipCase{"overlayAboveTheAxis", crv::Graph::kModeLine, {{50, 60}, {}, {}, {}, {100, 300}}},
        // a lower band below zero, drawn over high-low bars
        ClipCase{"overlayBelowZero", crv::Graph::kModeHighLowClose, {{50, 20}, {60, 30}, {40, 10}, {}, {30, -25}}},
        // a candle whose low and body reach below zero
        ClipCase{"candleBelowZero", crv::Graph::kModeCandle, {{-10, 20}, {30, 30}, {-30, 10}, {20, 25}, {}}},
        // a bar hanging from the zero line on an axis that starts at zero
        ClipCase{"barBelowZero", crv::Graph::kModeBars, {{-20, 50}, {}, {}, {}, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColumnCase {
    const char* name;
    std::int64_t hi; // value axis 0 .. hi, labelled by AutoScaleValues
    int leftMargin;
    int minimum; // shared by the panes of a chart
    int left;    // the value axis's x
};

class ValueLabelColumn : public ::testing::TestWithParam<ColumnCase> {};

// Texts measure 8 units a character; a value label ends 7 units left of the axis and
// keeps 3 units from the window's edge.
TEST_P(ValueLabelColumn, IsWideEnoughForTheWidestLabel)
{
    const ColumnCase& c = GetParam();
    RecordingCanvas canvas;
    crv::Graph graph;
    graph.SetTextMeasure([&canvas](const std::string& text) { return canvas.MeasureText(text); });
    graph.SetSeriesCount(1);
    graph.SetLeftMargin(c.leftMargin);
    graph.SetMinimumLeftMargin(c.minimum);
    graph.Resize(600, -300);
    graph.SetPositionCount(10);
    graph.AutoScaleValues(0, c.hi);
    graph.SetTitle("Volume");
    graph.SetTitlePos(c.leftMargin, -1);
    graph.Rebuild();
    EXPECT_EQ(graph.ValueAxis().AxisLine().m_x1, c.left);
    EXPECT_EQ(graph.DateAxis().AxisLine().m_x1, c.left);
    EXPECT_EQ(graph.DateAxis().AxisLine().m_x2, 580);

    graph.Draw(canvas);
    int labels = 0;
    for (const CanvasCall& call : canvas.calls) {
        if (call.kind != CanvasCall::kText)
            continue;
        if (call.text == "Volume") {
            // the title, placed at the margin, moves right with the column
            EXPECT_EQ(call.a, c.left);
            continue;
        }
        ++labels;
        // right-aligned at the rectangle's right edge: the first digit stays in the window
        EXPECT_EQ(call.c, c.left - 7) << call.text;
        EXPECT_GE(call.c - canvas.MeasureText(call.text).width, 3) << call.text;
    }
    EXPECT_GT(labels, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueLabelColumn,
                         ::testing::Values(
                             // "300000": 48 + 7 + 3 fit the margin of 80
                             ColumnCase{"shortLabels", 250000, 80, 0, 80},
                             // "250000000": 72 + 10 = 82, just past the margin
                             ColumnCase{"nineDigits", 250000000, 80, 0, 82},
                             // "7500000000": 80 + 10
                             ColumnCase{"tenDigitVolumes", 5000000000, 80, 0, 90},
                             // the print's margin of 150 has room for them already
                             ColumnCase{"printMargin", 5000000000, 150, 0, 150},
                             // another pane of the chart needs a wider column
                             ColumnCase{"sharedColumn", 250000, 80, 120, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphDraw, HiddenCrosshairAndEmptyTitleDrawNothing)
{
    crv::Graph graph = MakeCandleGraph();
    graph.EnableCrosshair(false);
    graph.SetTitle("");
    RecordingCanvas canvas;
    graph.Draw(canvas);
    EXPECT_EQ(canvas.calls.back().kind, CanvasCall::kRectangle);
}

TEST(GraphDraw, AxesWithoutLabelsDrawOnlyTheirLines)
{
    crv::Graph graph;
    graph.Resize(600, -300);
    RecordingCanvas canvas;
    graph.Draw(canvas);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].a, 80);
    EXPECT_EQ(canvas.calls[0].c, 580);
    EXPECT_EQ(canvas.calls[1].c, 80);
    EXPECT_EQ(canvas.calls[1].d, -40);
}

TEST(GraphTitle, PlaceTitleMeasuresAndSetTitlePosKeepsTheSize)
{
    crv::Graph graph;
    graph.SetTitle("Volume");
    RecordingCanvas printer; // 8 units per character, 16 high
    graph.PlaceTitle(printer, 152, -301);
    const CGraphLabel& title = graph.Title();
    EXPECT_EQ(title.m_left, 152);
    EXPECT_EQ(title.m_top, -301);
    EXPECT_EQ(title.m_right, 152 + 48);
    EXPECT_EQ(title.m_bottom, -317);
    graph.SetTitlePos(80, -1);
    EXPECT_EQ(title.m_left, 80);
    EXPECT_EQ(title.m_top, -1);
    EXPECT_EQ(title.m_right, 128);
    EXPECT_EQ(title.m_bottom, -17);
}

} // namespace
