#include "graph/ChartLook.h"
#include "graph/Graph.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using crv::ChartLook;
using crv::Graph;
using crv::LineColor;

constexpr LineColor kBlack{0, 0, 0};
constexpr LineColor kWhite{255, 255, 255};

// Two candles, the first closing up (20 -> 50), the second down (50 -> 20), a black
// price colour, an overlay, labels on both axes, a title and the crosshair.
Graph MakeGraph(const ChartLook& look, int mode = Graph::kModeCandle)
{
    Graph graph;
    graph.SetLook(look);
    graph.SetMode(mode);
    graph.SetSeriesCount(5);
    graph.Resize(600, -300);
    graph.SetPositionCount(2);
    graph.AutoScaleValues(0, 200);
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
    graph.SetLineColor(0, kBlack);
    graph.SetLineColor(1, {0, 0, 128});
    graph.SetCandleColor(kBlack);
    graph.SetTitle("IBM 03/07/05");
    graph.SetTitlePos(80, -10);
    graph.EnableCrosshair(true);
    graph.SetValueTag(20.0f);
    graph.Rebuild();
    return graph;
}

std::vector<CanvasCall> Draw(const Graph& graph)
{
    RecordingCanvas canvas;
    graph.Draw(canvas);
    return canvas.calls;
}

bool IsGridLine(const CanvasCall& call, const ChartLook& look)
{
    return call.kind == CanvasCall::kLine && call.pen.color == look.grid;
}

TEST(GraphLook, DarkPaletteColoursEverythingDrawn)
{
    const ChartLook dark = ChartLook::Make(true, false);
    const std::vector<CanvasCall> calls = Draw(MakeGraph(dark));
    ASSERT_FALSE(calls.empty());
    // the background first, over the whole area
    EXPECT_EQ(calls[0].kind, CanvasCall::kRectangle);
    EXPECT_EQ(calls[0].brush.color, dark.background);
    EXPECT_EQ(calls[0].a, 0);
    EXPECT_EQ(calls[0].c, 600);
    EXPECT_EQ(calls[0].d, -300);
    // the axis lines in the axis colour
    EXPECT_EQ(calls[1].kind, CanvasCall::kLine);
    EXPECT_EQ(calls[1].pen.color, dark.axis);
    int texts = 0;
    int grid = 0;
    for (const CanvasCall& call : calls) {
        if (call.kind == CanvasCall::kText) {
            ++texts;
            EXPECT_EQ(call.textColor, dark.text) << call.text;
        }
        grid += IsGridLine(call, dark) ? 1 : 0;
        // nothing is drawn in black on the dark window
        if (call.kind != CanvasCall::kText) {
            EXPECT_NE(call.pen.color, kBlack);
        }
    }
    EXPECT_GT(texts, 3); // labels of both axes and the title
    EXPECT_GT(grid, 3);
    // the black price line and candles in their dark counterpart, open bodies dark inside
    const LineColor price = ChartLook::DarkLineColor(kBlack);
    const auto bodies = std::count_if(calls.begin(), calls.end(), [&](const CanvasCall& call) {
        return call.kind == CanvasCall::kRectangle && call.pen.color == price;
    });
    EXPECT_EQ(bodies, 2);
    for (const CanvasCall& call : calls) {
        if (call.kind == CanvasCall::kRectangle && call.pen.color == price) {
            EXPECT_TRUE(call.brush.color == price || call.brush.color == dark.background);
        }
    }
    // the overlay's navy lightened
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const CanvasCall& call) {
        return call.kind == CanvasCall::kLine && call.pen.color == LineColor{124, 152, 255};
    }));
    // the crosshair last, in its own light colour
    EXPECT_EQ(calls.back().pen.color, dark.crosshair);
}

TEST(GraphLook, PrintVersionDrawsAsTheClassicLookOnWhite)
{
    const ChartLook dark = ChartLook::Make(true, false);
    const std::vector<CanvasCall> classic = Draw(MakeGraph(ChartLook::Classic()));
    const std::vector<CanvasCall> paper = Draw(MakeGraph(dark.ForPrint()));
    ASSERT_EQ(paper.size(), classic.size());
    for (std::size_t i = 0; i < paper.size(); ++i) {
        EXPECT_EQ(paper[i].kind, classic[i].kind) << i;
        EXPECT_EQ(paper[i].pen, classic[i].pen) << i;
        EXPECT_EQ(paper[i].brush, classic[i].brush) << i;
        EXPECT_EQ(paper[i].textColor, kBlack) << i;
    }
    // no background rectangle on the white page: the first call is the date axis
    EXPECT_EQ(paper[0].kind, CanvasCall::kLine);
}

TEST(GraphLook, ModernColoursDaysUpAndDown)
{
    const ChartLook modern = ChartLook::Make(false, true);
    // candles: the up day green, the down day red, both bodies filled, their wicks alike
    const Graph candles = MakeGraph(modern);
    EXPECT_EQ(candles.MainSegmentDown(), (std::vector<std::uint8_t>{0, 1}));
    const std::vector<CanvasCall> calls = Draw(candles);
    std::vector<LineColor> bodies;
    std::vector<LineColor> wicks;
    for (const CanvasCall& call : calls) {
        if (call.kind == CanvasCall::kRectangle && call.clip) {
            bodies.push_back(call.pen.color);
            EXPECT_EQ(call.brush.color, call.pen.color);
        }
        if (call.kind == CanvasCall::kLine && call.clip && call.a == call.c &&
            (call.pen.color == modern.up || call.pen.color == modern.down))
            wicks.push_back(call.pen.color);
    }
    EXPECT_EQ(bodies, (std::vector<LineColor>{modern.up, modern.down}));
    EXPECT_EQ(wicks, (std::vector<LineColor>{modern.up, modern.down}));

    // open-high-low-close bars: three segments a day, each flagged with its day
    const Graph bars = MakeGraph(modern, Graph::kModeOpenHighLowClose);
    EXPECT_EQ(bars.MainSegmentDown(), (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1}));
    // high-low-close bars have no open: the second day closed below the first
    EXPECT_EQ(MakeGraph(modern, Graph::kModeHighLowClose).MainSegmentDown(), (std::vector<std::uint8_t>{0, 0, 1, 1}));
    // a line has no days up or down
    EXPECT_TRUE(MakeGraph(modern, Graph::kModeLine).MainSegmentDown().empty());
}

TEST(GraphLook, ModernSmoothsOnlyTheChartLines)
{
    for (const ChartLook& look : {ChartLook::Classic(), ChartLook::Make(false, true)}) {
        for (const CanvasCall& call : Draw(MakeGraph(look, Graph::kModeLine))) {
            // the plot's lines are the clipped ones; axes, grid, labels and the crosshair are sharp
            const bool plotted = call.clip.has_value();
            EXPECT_EQ(call.antialiased, look.antialiased && plotted);
        }
    }
}

TEST(GraphLook, ModernTagsTheNewestValueAtTheRightEdge)
{
    const ChartLook modern = ChartLook::Make(false, true);
    const Graph graph = MakeGraph(modern);
    // the right margin has room for the tag: the plot ends 60 units before the edge
    EXPECT_EQ(graph.DateAxis().AxisLine().m_x2, 540);
    ASSERT_TRUE(graph.ValueTagRect());
    const crv::GraphRect tag = *graph.ValueTagRect();
    // beside the value 20 (one unit a dollar: y = -240), in the margin
    EXPECT_EQ(tag.left, 542);
    EXPECT_EQ(tag.right, 598);
    EXPECT_EQ(tag.top, -231);
    EXPECT_EQ(tag.bottom, -249);
    EXPECT_TRUE(graph.ValueTagDown());
    const std::vector<CanvasCall> calls = Draw(graph);
    const auto text =
        std::find_if(calls.begin(), calls.end(), [](const CanvasCall& call) { return call.text == "20.00"; });
    ASSERT_NE(text, calls.end());
    EXPECT_EQ(text->textColor, kWhite); // on the red of a day that closed down
    const auto box = std::find_if(calls.begin(), calls.end(), [&](const CanvasCall& call) {
        return call.kind == CanvasCall::kRectangle && call.a == tag.left;
    });
    ASSERT_NE(box, calls.end());
    EXPECT_EQ(box->brush.color, modern.down);

    // The classic look keeps its margin and draws no tag.
    const Graph classic = MakeGraph(ChartLook::Classic());
    EXPECT_EQ(classic.DateAxis().AxisLine().m_x2, 580);
    for (const CanvasCall& call : Draw(classic))
        EXPECT_NE(call.text, "20.00");
}

TEST(GraphLook, CompactValueLabelsInsteadOfAWiderColumn)
{
    const auto measure = [](const std::string& text) { return crv::TextExtent{static_cast<int>(text.size()) * 8, 16}; };
    for (bool modern : {false, true}) {
        Graph graph;
        graph.SetTextMeasure(measure);
        graph.SetLook(ChartLook::Make(false, modern));
        graph.Resize(600, -300);
        graph.SetPositionCount(2);
        graph.AutoScaleValues(0, 250000000); // steps of 125000000 up to 375000000
        graph.Rebuild();
        std::vector<std::string> texts;
        RecordingCanvas canvas;
        graph.ValueAxis().Draw(canvas, graph.Look());
        for (const CanvasCall& call : canvas.calls)
            if (call.kind == CanvasCall::kText)
                texts.push_back(call.text);
        if (modern) {
            // 9 digits are 72 units, more than the look's 45
            EXPECT_EQ(texts, (std::vector<std::string>{"0", "125M", "250M", "375M"}));
            EXPECT_EQ(graph.ValueLabelColumn(), 4 * 8 + 10);
            EXPECT_EQ(graph.ValueAxis().Left(), 80);
        } else {
            EXPECT_EQ(texts, (std::vector<std::string>{"0", "125000000", "250000000", "375000000"}));
            EXPECT_EQ(graph.ValueAxis().Left(), 9 * 8 + 10);
        }
    }
}

} // namespace

TEST(GraphLookDense, EverySegmentKeepsItsDaysFlagWhenDaysShareAColumn)
{
    // 1500 days on a plot 500 units wide: three days a column, up and down by turns.
    for (int mode : {Graph::kModeCandle, Graph::kModeHighLowClose, Graph::kModeOpenHighLowClose}) {
        Graph graph;
        graph.SetMode(mode);
        graph.SetSeriesCount(4);
        graph.Resize(600, -300);
        graph.SetPositionCount(1500);
        graph.AutoScaleValues(0, 200);
        for (int k = 0; k < 1500; ++k) {
            const float close = k % 2 == 0 ? 110.0f : 90.0f;
            graph.SetValue(0, k, close);
            graph.SetValue(1, k, 120);
            graph.SetValue(2, k, 80);
            graph.SetValue(3, k, 100);
        }
        graph.Rebuild();
        EXPECT_EQ(graph.MainSegmentDown().size(), graph.Line(0).Size()) << mode;
        // one wick a day, each with its own day's direction
        if (mode == Graph::kModeCandle) {
            ASSERT_EQ(graph.Line(0).Size(), 1500u);
            EXPECT_EQ(graph.MainSegmentDown()[0], 0);
            EXPECT_EQ(graph.MainSegmentDown()[1], 1);
        }
    }
}
