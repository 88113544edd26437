#include "graph/Graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Seg {
    int x1, y1, x2, y2;
    friend bool operator==(const Seg&, const Seg&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seg& s)
{
    return out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

std::vector<Seg> Segments(const crv::Graph& graph, int line)
{
    std::vector<Seg> result;
    const CGraphLayer& layer = graph.Line(line);
    for (std::size_t i = 0; i < layer.Size(); ++i) {
        const CGraphSegment& s = layer.At(i);
        result.push_back({s.m_x1, s.m_y1, s.m_x2, s.m_y2});
    }
    return result;
}

// A graph on the 600 x 300 area at 100 dpi: plot x 80 .. 580, y -260 .. -40.
// The date axis runs 0 .. n + 1/2, so position k lies at 80 + trunc((k + 1) * dx)
// with dx = 500 / (n + 1/2); with the value axis 0 .. 220 a value v lies at -260 + v.
crv::Graph MakeGraph(int mode, int series, int positions, int min = 0, int max = 220)
{
    crv::Graph graph;
    graph.SetMode(mode);
    graph.SetSeriesCount(series);
    graph.Resize(600, -300);
    graph.SetPositionCount(positions);
    graph.ValueAxis().SetMax(max);
    graph.ValueAxis().SetMin(min);
    return graph;
}

TEST(GraphRebuild, PositionsSpreadOverThePlotWithTruncation)
{
    // 500 units over 252.5 steps: dx = 1.98
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 1, 252);
    for (int k = 0; k < 252; ++k)
        graph.SetValue(0, k, 10.0f);
    graph.Rebuild();
    const std::vector<Seg> line = Segments(graph, 0);
    ASSERT_EQ(line.size(), 252u);
    // the level piece from the axis ends at position 0, dx to the right of the axis
    EXPECT_EQ(line[0], (Seg{81, -250, 81, -250}));
    EXPECT_EQ(line[1], (Seg{81, -250, 83, -250}));
    EXPECT_EQ(line[2], (Seg{83, -250, 85, -250}));
    EXPECT_EQ(line[251].x2, 579); // 252 * 1.980 = 499.0
    EXPECT_EQ(line[250].x2, 577);
}

TEST(GraphRebuild, LineModeStartsWithALevelPieceFromTheAxis)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 1, 4); // dx = 111.1
    const float values[] = {20, 40.9f, -10, 220};
    for (int k = 0; k < 4; ++k)
        graph.SetValue(0, k, values[k]);
    graph.Rebuild();
    EXPECT_EQ(Segments(graph, 0), (std::vector<Seg>{{81, -240, 191, -240},
                                                    {191, -240, 302, -220}, // 40.9 truncated
                                                    {302, -220, 413, -270}, // below the axis
                                                    {413, -270, 524, -40}}));
}

TEST(GraphRebuild, ValuesScaleFromTheAxisMinimum)
{
    // 50 .. 60 over 220 units: 22 per unit; two positions, dx = 200
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 1, 2, 50, 60);
    graph.SetValue(0, 0, 50.0f);
    graph.SetValue(0, 1, 55.55f); // 5.55 * 22 = 122.1
    graph.Rebuild();
    EXPECT_EQ(Segments(graph, 0), (std::vector<Seg>{{81, -260, 280, -260}, {280, -260, 480, -138}}));
}

TEST(GraphRebuild, BarsStandOnTheZeroLine)
{
    // -3 .. 7 over 220 units: 22 per unit, zero line 66 above the date axis
    crv::Graph graph = MakeGraph(crv::Graph::kModeBars, 1, 4, -3, 7);
    const float values[] = {-2, 5, 0, 7};
    for (int k = 0; k < 4; ++k)
        graph.SetValue(0, k, values[k]);
    graph.Rebuild();
    EXPECT_EQ(Segments(graph, 0),
              (std::vector<Seg>{
                  {191, -194, 191, -238}, {302, -194, 302, -84}, {413, -194, 413, -194}, {524, -194, 524, -40}}));
}

TEST(GraphRebuild, BarSeriesUseTheirOwnLinesAndOverlaysStartAtSeriesTwo)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeBars, 3, 2);
    graph.SetBarSeriesCount(2);
    graph.ShowLine(2, true);
    graph.SetValue(0, 0, 10);
    graph.SetValue(1, 1, 20);
    graph.SetValue(2, 0, 30);
    graph.SetValue(2, 1, 40);
    graph.Rebuild();
    EXPECT_EQ(Segments(graph, 0), (std::vector<Seg>{{280, -260, 280, -250}, {480, -260, 480, -260}}));
    EXPECT_EQ(Segments(graph, 1), (std::vector<Seg>{{280, -260, 280, -260}, {480, -260, 480, -240}}));
    EXPECT_EQ(Segments(graph, 2), (std::vector<Seg>{{280, -230, 480, -220}}));
}

// A pane sets its series count on a graph that another pane may have filled: every
// series then starts again from zeros drawn from position 0, whether kept or new.
TEST(GraphRebuild, SettingTheSeriesCountStartsEverySeriesAgain)
{
    for (int count : {1, 3, 5}) {
        crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 3, 4);
        for (int series = 0; series < 3; ++series) {
            graph.SetFirstPosition(series, 2);
            for (int k = 0; k < 4; ++k)
                graph.SetValue(series, k, 7.0f);
        }
        graph.SetSeriesCount(count);
        ASSERT_EQ(graph.GetSeriesCount(), count);
        for (int series = 0; series < count; ++series) {
            EXPECT_EQ(graph.GetFirstPosition(series), 0) << count << " series, series " << series;
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(graph.GetValue(series, k), 0.0f) << count << " series, series " << series;
        }
    }
}

TEST(GraphRebuild, HighLowCloseAndOpenTicks)
{
    crv::Graph hlc = MakeGraph(crv::Graph::kModeHighLowClose, 4, 1);
    crv::Graph ohlc = MakeGraph(crv::Graph::kModeOpenHighLowClose, 4, 1);
    for (crv::Graph* graph : {&hlc, &ohlc}) {
        graph->SetValue(0, 0, 15); // close
        graph->SetValue(1, 0, 30); // high
        graph->SetValue(2, 0, 5);  // low
        graph->SetValue(3, 0, 10); // open
        graph->Rebuild();
    }
    // one position, dx = 333.3: the day at 413 with ticks of 5
    EXPECT_EQ(Segments(hlc, 0), (std::vector<Seg>{{413, -230, 413, -255}, {413, -245, 418, -245}}));
    EXPECT_EQ(Segments(ohlc, 0),
              (std::vector<Seg>{{413, -230, 413, -255}, {413, -245, 418, -245}, {413, -250, 408, -250}}));
    EXPECT_EQ(hlc.BoxCount(), 0u);
}

struct CandleCase {
    const char* name;
    float open;
    float close;
    int top;
    int bottom;
    int filled;
};

class CandleBodies : public ::testing::TestWithParam<CandleCase> {};

TEST_P(CandleBodies, BodyRunsFromOpenToClose)
{
    const CandleCase& c = GetParam();
    crv::Graph graph = MakeGraph(crv::Graph::kModeCandle, 4, 20); // dx = 24.39: day 9 at 323, half a body 8
    graph.SetValue(0, 9, c.close);
    graph.SetValue(1, 9, 100);
    graph.SetValue(2, 9, 1);
    graph.SetValue(3, 9, c.open);
    graph.Rebuild();
    ASSERT_EQ(graph.BoxCount(), 20u);
    const CGraphBox& box = graph.Box(9);
    EXPECT_EQ(box.m_left, 323 - 8);
    EXPECT_EQ(box.m_right, 323 + 8);
    EXPECT_EQ(box.m_top, c.top);
    EXPECT_EQ(box.m_bottom, c.bottom);
    EXPECT_EQ(box.m_filled, c.filled);
    // the high-low segment is still in line 0, without close or open ticks
    const std::vector<Seg> line = Segments(graph, 0);
    ASSERT_EQ(line.size(), 20u);
    EXPECT_EQ(line[9], (Seg{323, -160, 323, -259}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CandleBodies,
                         ::testing::Values(CandleCase{"up", 20, 50, -240, -210, 0},
                                           CandleCase{"down", 50, 20, -210, -240, 1},
                                           CandleCase{"unchanged", 30, 30, -230, -230, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WidthCase {
    const char* name;
    int positions;
    int halfBody; // half the width of a candle body
    int tick;     // length of the open and close ticks
};

class CandleAndBarWidths : public ::testing::TestWithParam<WidthCase> {};

// Every day closes above its open; high 200, low 20.
crv::Graph MakeDays(int mode, int positions)
{
    crv::Graph graph = MakeGraph(mode, 4, positions);
    for (int k = 0; k < positions; ++k) {
        graph.SetValue(0, k, 150);
        graph.SetValue(1, k, 200);
        graph.SetValue(2, k, 20);
        graph.SetValue(3, k, 100);
    }
    graph.Rebuild();
    return graph;
}

TEST_P(CandleAndBarWidths, NeighboursStayApartAndTheNewestStaysInside)
{
    const WidthCase& c = GetParam();
    const crv::Graph candles = MakeDays(crv::Graph::kModeCandle, c.positions);
    ASSERT_EQ(candles.BoxCount(), static_cast<std::size_t>(c.positions));
    for (int k = 0; k < c.positions; ++k) {
        const CGraphBox& box = candles.Box(static_cast<std::size_t>(k));
        const int x = candles.Line(0).At(static_cast<std::size_t>(k)).m_x1;
        EXPECT_EQ(box.m_left, x - c.halfBody) << k;
        EXPECT_EQ(box.m_right, x + c.halfBody) << k;
        // one free unit at least between two bodies
        if (k > 0 && c.halfBody > 0) {
            EXPECT_GE(box.m_left - candles.Box(static_cast<std::size_t>(k - 1)).m_right, 2) << k;
        }
    }
    EXPECT_GE(candles.Box(0).m_left, 80);
    EXPECT_LE(candles.Box(static_cast<std::size_t>(c.positions - 1)).m_right, 580);

    // open-high-low-close: high-low, close tick to the right, open tick to the left
    const crv::Graph bars = MakeDays(crv::Graph::kModeOpenHighLowClose, c.positions);
    ASSERT_EQ(bars.Line(0).Size(), static_cast<std::size_t>(3 * c.positions));
    int previousClose = 0;
    for (int k = 0; k < c.positions; ++k) {
        const CGraphSegment& close = bars.Line(0).At(static_cast<std::size_t>(3 * k + 1));
        const CGraphSegment& open = bars.Line(0).At(static_cast<std::size_t>(3 * k + 2));
        EXPECT_EQ(close.m_x2 - close.m_x1, c.tick) << k;
        EXPECT_EQ(open.m_x1 - open.m_x2, c.tick) << k;
        // a close tick and the next day's open tick do not meet where there is room
        if (k > 0 && c.tick > 1) {
            EXPECT_GE(open.m_x2 - previousClose, 2) << k;
        }
        previousClose = close.m_x2;
    }
    EXPECT_GE(bars.Line(0).At(2).m_x2, 80);
    EXPECT_LE(previousClose, 580);
}

INSTANTIATE_TEST_SUITE_P(Cases, CandleAndBarWidths,
                         ::testing::Values(
                             // dx = 200: bodies 70 % of the step, ticks of 5
                             WidthCase{"twoDays", 2, 70, 5},
                             // dx = 24.4: 8 is 35 % of it
                             WidthCase{"wideSteps", 20, 8, 5},
                             // dx = 7.87, days 7 or 8 apart: bodies of 2 * 2 and ticks of 2 leave room
                             WidthCase{"threeMonths", 63, 2, 2},
                             // dx = 6.21: 35 % would be 2, but then bodies 7 apart would leave one unit
                             WidthCase{"narrowSteps", 80, 1, 2},
                             // dx = 1.98: a body is a line, the ticks one unit long
                             WidthCase{"oneYear", 252, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GraphRebuild, OverlayStartsAtItsFirstPosition)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 11, 4);
    for (int s : {0, 4, 5, 6, 10})
        for (int k = 0; k < 4; ++k)
            graph.SetValue(s, k, static_cast<float>(10 * s + k));
    for (int line : {1, 2, 3, 7})
        graph.ShowLine(line, true);
    graph.SetFirstPosition(5, 2);
    graph.SetFirstPosition(6, 4);  // at N: nothing
    graph.SetFirstPosition(10, 3); // the last position alone: nothing to connect
    graph.Rebuild();
    // first position 0: no piece from the axis, the line starts at the first day
    EXPECT_EQ(Segments(graph, 1),
              (std::vector<Seg>{{191, -220, 302, -219}, {302, -219, 413, -218}, {413, -218, 524, -217}}));
    EXPECT_EQ(Segments(graph, 2), (std::vector<Seg>{{413, -208, 524, -207}}));
    EXPECT_TRUE(Segments(graph, 3).empty());
    EXPECT_TRUE(Segments(graph, 7).empty());
    // the main line keeps its level piece
    EXPECT_EQ(Segments(graph, 0).front(), (Seg{81, -260, 191, -260}));
}

TEST(GraphRebuild, HiddenOverlayLinesStayEmpty)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeCandle, 11, 3);
    graph.ShowLine(7, true);
    graph.Rebuild();
    for (int line = 1; line < 7; ++line)
        EXPECT_TRUE(Segments(graph, line).empty()) << line;
    EXPECT_EQ(Segments(graph, 7).size(), 2u); // series 10
}

TEST(GraphRebuild, NothingToDrawKeepsThePreviousDrawing)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 1, 3);
    graph.Rebuild();
    ASSERT_EQ(Segments(graph, 0).size(), 3u);

    graph.ValueAxis().SetMin(220); // empty value range
    graph.SetValue(0, 0, 100);
    graph.Rebuild();
    EXPECT_EQ(Segments(graph, 0).size(), 3u);
    EXPECT_EQ(Segments(graph, 0)[0].y1, -260);

    graph.SetPositionCount(0);
    graph.ValueAxis().SetMin(0);
    graph.Rebuild();
    EXPECT_EQ(Segments(graph, 0).size(), 3u);
}

TEST(GraphRebuild, LayoutRebuildsOnlyWhenDataIsReady)
{
    // the newest of two days stands at 4/5 of the plot's width
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 1, 2);
    graph.Rebuild();
    ASSERT_EQ(Segments(graph, 0).back().x2, 480);

    graph.Resize(1100, -300);
    EXPECT_EQ(Segments(graph, 0).back().x2, 480);
    EXPECT_EQ(graph.DateAxis().AxisLine().m_x2, 1080);

    graph.SetDataReady(true);
    graph.Resize(1100, -300);
    EXPECT_EQ(Segments(graph, 0).back().x2, 880);

    graph.Layout(800, -400); // a print layout, then back to the window's size
    EXPECT_EQ(Segments(graph, 0).back().x2, 640);
    graph.Relayout();
    EXPECT_EQ(Segments(graph, 0).back().x2, 880);
}

TEST(GraphRebuild, SetPositionCountDropsOldValues)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 2, 3);
    graph.SetValue(1, 2, 5.5f);
    graph.SetFirstPosition(1, 2);
    EXPECT_EQ(graph.GetValue(1, 2), 5.5f);
    graph.SetPositionCount(5);
    EXPECT_EQ(graph.GetValue(1, 2), 0.0f);
    EXPECT_EQ(graph.GetFirstPosition(1), 2);
    // out of range: ignored, read as 0
    graph.SetValue(1, 5, 1.0f);
    graph.SetValue(2, 0, 1.0f);
    EXPECT_EQ(graph.GetValue(1, 5), 0.0f);
    EXPECT_EQ(graph.GetValue(2, 0), 0.0f);
}

TEST(GraphRebuild, SetValuesFillsFromTheFirstPositionAndIgnoresTheRest)
{
    crv::Graph graph = MakeGraph(crv::Graph::kModeLine, 2, 3);
    const float values[] = {1.5f, 2.5f, 3.5f, 4.5f};
    graph.SetValues(1, values, 4);
    EXPECT_EQ(graph.GetValue(1, 0), 1.5f);
    EXPECT_EQ(graph.GetValue(1, 2), 3.5f);
    EXPECT_EQ(graph.GetValue(1, 3), 0.0f);
    graph.SetValues(0, values + 2, 1);
    EXPECT_EQ(graph.GetValue(0, 0), 3.5f);
    EXPECT_EQ(graph.GetValue(0, 1), 0.0f);
    graph.SetValues(2, values, 4);
    graph.SetValues(-1, values, 4);
    EXPECT_EQ(graph.GetValue(2, 0), 0.0f);
}

TEST(GraphConfiguration, DefaultsAndMargins)
{
    crv::Graph graph;
    EXPECT_EQ(graph.GetMode(), crv::Graph::kModeLine);
    EXPECT_EQ(graph.GetBarSeriesCount(), 1);
    EXPECT_TRUE(graph.IsLineShown(0));
    for (int line = 1; line < crv::Graph::kLineCount; ++line)
        EXPECT_FALSE(graph.IsLineShown(line));
    EXPECT_FALSE(graph.IsLineShown(8));
    const crv::LineColor expected[] = {{255, 0, 0},  {0, 0, 255}, {0, 255, 0}, {0, 128, 0},
                                       {128, 0, 64}, {0, 0, 0},   {0, 0, 0},   {0, 0, 0}};
    for (int line = 0; line < crv::Graph::kLineCount; ++line)
        EXPECT_EQ(graph.GetLineColor(line), expected[line]) << line;

    graph.SetTopMargin(20);
    graph.SetBottomMargin(30);
    graph.SetLeftMargin(150);
    graph.SetRightMargin(50);
    graph.Layout(800, -500);
    EXPECT_EQ(graph.DateAxis().AxisLine().m_x2, 750);
    EXPECT_EQ(graph.DateAxis().AxisLine().m_y1, -470);
    EXPECT_EQ(graph.ValueAxis().AxisLine().m_y2, -20);
    EXPECT_EQ(graph.ValueAxis().AxisLine().m_x1, 150);
}

} // namespace

// Many days a column: the lines, bars and overlays hold the segments that adding
// every day's segment with CGraphLayer::AddJoined gives.
TEST(GraphRebuild, DenseSeriesJoinAsEverySegmentJoinedOneByOne)
{
    constexpr int n = 3000;
    std::vector<float> values(n);
    std::uint32_t seed = 11;
    float v = 110;
    for (float& value : values) {
        seed = seed * 1664525u + 1013904223u;
        v = std::clamp(v + static_cast<float>(static_cast<int>(seed >> 24) - 128) / 12.0f, 1.0f, 219.0f);
        // Now and then a day far off, and runs of unchanged days.
        value = seed % 97 == 0 ? 219.0f - v : (seed % 5 == 0 ? std::floor(v) : v);
    }
    // The geometry of MakeGraph: x = 80 + trunc((k + 1) * dx), y = -260 + trunc(v).
    const float dx = 500.0f / static_cast<float>(n + 0.5);
    const auto xAt = [dx](int k) { return 80 + static_cast<int>(static_cast<float>(k + 1) * dx); };
    const auto yAt = [](float value) { return -260 + static_cast<int>(value); };
    const auto segmentsOf = [](const CGraphLayer& layer) {
        std::vector<Seg> result;
        for (std::size_t i = 0; i < layer.Size(); ++i)
            result.push_back({layer.At(i).m_x1, layer.At(i).m_y1, layer.At(i).m_x2, layer.At(i).m_y2});
        return result;
    };

    crv::Graph line = MakeGraph(crv::Graph::kModeLine, 1, n);
    crv::Graph bars = MakeGraph(crv::Graph::kModeBars, 1, n);
    crv::Graph overlay = MakeGraph(crv::Graph::kModeHighLowClose, 5, n);
    overlay.ShowLine(1, true);
    overlay.SetFirstPosition(4, 7);
    for (int k = 0; k < n; ++k) {
        line.SetValue(0, k, values[static_cast<std::size_t>(k)]);
        bars.SetValue(0, k, values[static_cast<std::size_t>(k)]);
        overlay.SetValue(4, k, values[static_cast<std::size_t>(k)]);
    }
    line.Rebuild();
    bars.Rebuild();
    overlay.Rebuild();

    CGraphLayer expectedLine;
    CGraphLayer expectedBars;
    CGraphLayer expectedOverlay;
    int px = 81;
    int py = yAt(values[0]);
    for (int k = 0; k < n; ++k) {
        const int x = xAt(k);
        const int y = yAt(values[static_cast<std::size_t>(k)]);
        expectedLine.AddJoined(px, py, x, y);
        expectedBars.AddJoined(x, -260, x, y);
        if (k > 7)
            expectedOverlay.AddJoined(px, py, x, y);
        px = x;
        py = y;
    }
    EXPECT_LT(line.Line(0).Size(), static_cast<std::size_t>(n));
    EXPECT_EQ(Segments(line, 0), segmentsOf(expectedLine));
    EXPECT_EQ(Segments(bars, 0), segmentsOf(expectedBars));
    EXPECT_EQ(Segments(overlay, 1), segmentsOf(expectedOverlay));
}
