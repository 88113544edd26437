#include "graph/Graph.h"
#include "graph/QPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Many days on few columns draw fewer wicks and bodies than days; the picture must be
// the one that drawing every day's wick and body gives.

constexpr double kDpi = 96;
constexpr int kWidth = 600;
constexpr int kHeight = 300;
constexpr crv::LineColor kCandle{0, 0, 160};

struct Day {
    float open, high, low, close;
};

// A steady walk with every kind of day: up, down, unchanged, gaps over the day before.
std::vector<Day> MakeDays(int count, std::uint32_t seed, float gapChance)
{
    std::vector<Day> days;
    float price = 100;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float step = static_cast<float>(seed >> 8 & 0xff) / 255.0f - 0.5f;
        const bool gap = static_cast<float>(seed >> 16 & 0xff) / 255.0f < gapChance;
        price += step * 3 + (gap ? (step > 0 ? 15.0f : -15.0f) : 0.0f);
        price = std::max(price, 20.0f);
        const float open = (seed & 3) == 0 ? price : price - step * 4;
        const float close = price;
        days.push_back({open, std::max(open, close) + static_cast<float>(seed >> 4 & 7),
                        std::min(open, close) - static_cast<float>(seed >> 7 & 7), close});
    }
    return days;
}

crv::Graph MakeGraph(int mode, const std::vector<Day>& days)
{
    crv::Graph graph;
    graph.SetMode(mode);
    graph.SetSeriesCount(4);
    graph.Resize(kWidth * 100 / 96, -kHeight * 100 / 96);
    graph.SetPositionCount(static_cast<int>(days.size()));
    for (int k = 0; k < static_cast<int>(days.size()); ++k) {
        const Day& d = days[static_cast<std::size_t>(k)];
        graph.SetValue(0, k, d.close);
        graph.SetValue(1, k, d.high);
        graph.SetValue(2, k, d.low);
        graph.SetValue(3, k, d.open);
    }
    graph.SetCandleColor(kCandle);
    graph.SetLineColor(0, kCandle);
    graph.AutoScaleValues(0, 260);
    graph.Rebuild();
    return graph;
}

QImage Blank()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage Render(const crv::Graph& graph)
{
    QImage image = Blank();
    QPainter painter(&image);
    crv::QPainterCanvas canvas(painter, kDpi, kDpi);
    graph.Draw(canvas);
    canvas.Flush();
    return image;
}

// Every day drawn on its own: the axes of a graph that draws no days, then each day's
// wick, then each day's body, in the graph's geometry and colours.
QImage RenderEveryDay(const std::vector<Day>& days)
{
    crv::Graph axes = MakeGraph(crv::Graph::kModeCandle, days);
    axes.SetMode(crv::Graph::kModeBars);
    axes.SetBarSeriesCount(0);
    axes.Rebuild();

    const int x1 = axes.DateAxis().AxisLine().m_x1;
    const int y1 = axes.ValueAxis().AxisLine().m_y1;
    const float dx = static_cast<float>(axes.DateAxis().AxisLine().m_x2 - x1) /
                     static_cast<float>(axes.DateAxis().GetMax() - axes.DateAxis().GetMin());
    const float dy = static_cast<float>(y1 - axes.ValueAxis().AxisLine().m_y2) /
                     static_cast<float>(axes.ValueAxis().GetMax() - axes.ValueAxis().GetMin());
    const float min = static_cast<float>(axes.ValueAxis().GetMin());
    const auto xAt = [&](int k) { return x1 + static_cast<int>(static_cast<float>(k + 1) * dx); };
    const auto yAt = [&](float v) { return y1 - static_cast<int>((v - min) * dy); };

    QImage image = Blank();
    QPainter painter(&image);
    crv::QPainterCanvas canvas(painter, kDpi, kDpi);
    axes.Draw(canvas);
    const crv::GraphRect plot = axes.PlotRect();
    canvas.SelectClip(crv::CanvasRect{plot.left, plot.top, plot.right, plot.bottom});
    canvas.SelectPen({kCandle, 1});
    for (int k = 0; k < static_cast<int>(days.size()); ++k)
        canvas.Line(xAt(k), yAt(days[static_cast<std::size_t>(k)].high), xAt(k),
                    yAt(days[static_cast<std::size_t>(k)].low));
    canvas.SelectPen({kCandle, 1});
    for (int k = 0; k < static_cast<int>(days.size()); ++k) {
        const Day& d = days[static_cast<std::size_t>(k)];
        const crv::CanvasBrush previous =
            canvas.SelectBrush(d.close < d.open ? crv::CanvasBrush{kCandle} : crv::CanvasBrush{});
        canvas.Rectangle(xAt(k), yAt(d.open), xAt(k), yAt(d.close));
        canvas.SelectBrush(previous);
    }
    canvas.SelectClip(std::nullopt);
    canvas.Flush();
    return image;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

TEST(DenseDrawing, CandlesSharingColumnsDrawWhatEveryDayDraws)
{
    struct Case {
        const char* name;
        int days;
        float gapChance;
        std::uint32_t seed;
    };
    // The plot is about 500 columns wide.
    const Case cases[] = {
        {"two days a column", 1000, 0.0f, 1},
        {"ten days a column", 5000, 0.0f, 2},
        {"gaps between the days of a column", 3000, 0.3f, 3},
        {"every day a gap", 2000, 1.0f, 4},
    };
    for (const Case& c : cases) {
        const std::vector<Day> days = MakeDays(c.days, c.seed, c.gapChance);
        const crv::Graph graph = MakeGraph(crv::Graph::kModeCandle, days);
        // Fewer drawables than days, or nothing was joined.
        EXPECT_LT(graph.BoxCount(), days.size()) << c.name;
        EXPECT_LT(graph.Line(0).Size(), days.size()) << c.name;
        EXPECT_EQ(DifferentPixels(Render(graph), RenderEveryDay(days)), 0) << c.name;
    }
}

TEST(DenseDrawing, CandlesWiderThanAColumnStayOneADay)
{
    const std::vector<Day> days = MakeDays(300, 5, 0.2f);
    const crv::Graph graph = MakeGraph(crv::Graph::kModeCandle, days);
    EXPECT_EQ(graph.BoxCount(), days.size());
    EXPECT_EQ(graph.Line(0).Size(), days.size());
    EXPECT_EQ(DifferentPixels(Render(graph), RenderEveryDay(days)), 0);
}
