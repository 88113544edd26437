#include "graph/ChartLook.h"
#include "graph/Graph.h"
#include "graph/QPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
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

crv::Graph MakeGraph(int mode, const std::vector<Day>& days, const crv::ChartLook& look)
{
    crv::Graph graph;
    graph.SetLook(look);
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
// wick (those of up days before those of down days where they have colours), then
// each day's body, in the graph's geometry and colours.
QImage RenderEveryDay(const std::vector<Day>& days, const crv::ChartLook& look)
{
    crv::Graph axes = MakeGraph(crv::Graph::kModeCandle, days, look);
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
    const int count = static_cast<int>(days.size());
    for (bool down : {false, true}) {
        canvas.SelectPen({look.upDownColours ? (down ? look.down : look.up) : kCandle, 1});
        for (int k = 0; k < count; ++k) {
            const Day& d = days[static_cast<std::size_t>(k)];
            if (!look.upDownColours || (d.close < d.open) == down)
                canvas.Line(xAt(k), yAt(d.high), xAt(k), yAt(d.low));
        }
        if (!look.upDownColours)
            break;
    }
    canvas.SelectPen({kCandle, 1});
    for (int k = 0; k < count; ++k) {
        const Day& d = days[static_cast<std::size_t>(k)];
        const bool down = d.close < d.open;
        crv::CanvasBrush brush = down ? crv::CanvasBrush{kCandle} : crv::CanvasBrush{};
        if (look.upDownColours) {
            canvas.SelectPen({down ? look.down : look.up, 1});
            brush = {down ? look.down : look.up};
        }
        const crv::CanvasBrush previous = canvas.SelectBrush(brush);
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
    // The classic look, and the modern one with its up and down colours.
    for (const crv::ChartLook& look : {crv::ChartLook::Classic(), crv::ChartLook::Make(false, true)}) {
        for (const Case& c : cases) {
            const std::vector<Day> days = MakeDays(c.days, c.seed, c.gapChance);
            const crv::Graph graph = MakeGraph(crv::Graph::kModeCandle, days, look);
            const std::string what = std::string(c.name) + (look.upDownColours ? ", up and down colours" : "");
            // Fewer drawables than days, or nothing was joined.
            EXPECT_LT(graph.BoxCount(), days.size()) << what;
            EXPECT_LT(graph.Line(0).Size(), days.size()) << what;
            EXPECT_EQ(DifferentPixels(Render(graph), RenderEveryDay(days, look)), 0) << what;
        }
    }
}

TEST(DenseDrawing, CandlesWiderThanAColumnStayOneADay)
{
    const std::vector<Day> days = MakeDays(300, 5, 0.2f);
    const crv::Graph graph = MakeGraph(crv::Graph::kModeCandle, days, crv::ChartLook::Classic());
    EXPECT_EQ(graph.BoxCount(), days.size());
    EXPECT_EQ(graph.Line(0).Size(), days.size());
    EXPECT_EQ(DifferentPixels(Render(graph), RenderEveryDay(days, crv::ChartLook::Classic())), 0);
}

// Upright and level lines of a one-pixel pen fill every pixel from one end to the
// other, inside the clip, however the painter is asked to draw them; also where two
// logical units fall on one pixel.
TEST(DenseDrawing, StraightLinesFillTheirPixelsEndToEnd)
{
    constexpr int kSide = 200;
    const crv::GraphRect clip{20, -30, 170, -180};
    struct Line {
        int x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    std::uint32_t seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 3000; ++i) {
        const int x = next(kSide);
        const int y = next(kSide);
        // Mostly short ones, as dense charts draw them, some of every length.
        const int length = i % 10 == 0 ? next(kSide) : next(12);
        const int end = std::min(kSide - 1, y + length);
        Line line = i % 7 == 0 ? Line{y, -x, end, -x} : Line{x, -y, x, -end};
        if (i % 2 == 0)
            line = {line.x2, line.y2, line.x1, line.y1};
        // A line that continues the one before it would join it in a polyline.
        if (!lines.empty() && lines.back().x2 == line.x1 && lines.back().y2 == line.y1)
            continue;
        lines.push_back(line);
    }

    // Up to one and a half pixels a unit.
    constexpr int kImageSide = 3 * kSide;
    for (double dpi : {100.0, 96.0, 93.5, 120.0, 144.0}) {
        QImage drawn(kImageSide, kImageSide, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            crv::QPainterCanvas canvas(painter, dpi, dpi);
            canvas.SelectClip(crv::CanvasRect{clip.left, clip.top, clip.right, clip.bottom});
            // A pen of one unit is one pixel wide below 150 dpi.
            canvas.SelectPen({{0, 0, 160}, 1});
            for (const Line& line : lines)
                canvas.Line(line.x1, line.y1, line.x2, line.y2);
        }
        QImage expected(kImageSide, kImageSide, QImage::Format_RGB32);
        expected.fill(Qt::white);
        const QRect deviceClip = crv::DeviceFromLogical(clip, dpi, dpi);
        for (const Line& line : lines) {
            if (line.x1 == line.x2 && line.y1 == line.y2)
                continue;
            const QRect rect =
                crv::DeviceFromLogical({line.x1, line.y1, line.x2, line.y2}, dpi, dpi).intersected(deviceClip);
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    expected.setPixel(x, y, qRgb(0, 0, 160));
        }
        EXPECT_EQ(DifferentPixels(drawn, expected), 0) << dpi << " dpi";
    }
}

// Logical units become device pixels rounded half away from zero, as std::lround does.
TEST(DenseDrawing, DevicePixelsRoundAsLround)
{
    for (double dpi : {72.0, 93.5, 96.0, 120.0, 144.0, 150.0, 192.0, 300.0, 600.0}) {
        for (int v = -5000; v <= 5000; ++v) {
            ASSERT_EQ(crv::DeviceFromLogicalX(v, dpi), std::lround(v * dpi / 100.0)) << v << " at " << dpi;
            ASSERT_EQ(crv::DeviceFromLogicalY(v, dpi), std::lround(-v * dpi / 100.0)) << v << " at " << dpi;
        }
    }
}

// Rectangles as dense candle bodies come: a pixel wide (all outline), of every height,
// touching, overlapping and apart, some beyond the clip. The canvas paints what the
// painter's own rectangles with the canvas's pen and brush paint, one after the other.
TEST(DenseDrawing, RectanglesPaintWhatThePainterPaints)
{
    constexpr int kSide = 240;
    std::uint32_t seed = 11;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    struct Box {
        int left, top, right, bottom;
        bool filled;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 2000; ++i) {
        const int x = next(kSide);
        const int y = next(kSide);
        const int height = i % 9 == 0 ? next(kSide / 2) : next(8);
        // Upside down now and then: the canvas takes the corners in either order.
        if (i % 5 == 0)
            boxes.push_back({x, -(y + height), x, -y, i % 3 == 0});
        else
            boxes.push_back({x, -y, x, -(y + height), i % 3 == 0});
    }
    const crv::CanvasRect clip{15, -25, 200, -210};
    const QColor pen(0, 0, 160);
    const QColor fill(200, 40, 0);
    struct Case {
        const char* name;
        bool clipped;
        QPoint offset;
    };
    const Case cases[] = {
        {"unclipped", false, {0, 0}},
        {"clipped", true, {0, 0}},
        {"clipped, painter moved", true, {7, 31}},
    };
    // At 100 dpi a unit is a pixel, at 96 two units share one now and then.
    for (double dpi : {100.0, 96.0}) {
        for (const Case& c : cases) {
            QImage drawn(kSide + 40, kSide + 40, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            {
                QPainter painter(&drawn);
                painter.translate(c.offset);
                crv::QPainterCanvas canvas(painter, dpi, dpi);
                if (c.clipped)
                    canvas.SelectClip(clip);
                canvas.SelectPen({{0, 0, 160}, 1});
                for (const Box& box : boxes) {
                    const crv::CanvasBrush previous =
                        canvas.SelectBrush(box.filled ? crv::CanvasBrush{{200, 40, 0}} : crv::CanvasBrush{});
                    canvas.Rectangle(box.left, box.top, box.right, box.bottom);
                    canvas.SelectBrush(previous);
                }
            }
            QImage expected(drawn.size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.translate(c.offset);
                if (c.clipped)
                    painter.setClipRect(
                        crv::DeviceFromLogical({clip.left, clip.top, clip.right, clip.bottom}, dpi, dpi));
                QPen cosmetic(pen, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                cosmetic.setCosmetic(true);
                painter.setPen(cosmetic);
                for (const Box& box : boxes) {
                    painter.setBrush(box.filled ? fill : QColor(Qt::white));
                    painter.drawRect(crv::DeviceFromLogical({box.left, box.top, box.right, box.bottom}, dpi, dpi));
                }
            }
            EXPECT_EQ(DifferentPixels(drawn, expected), 0) << c.name << " at " << dpi << " dpi";
        }
    }
}

// Two bar series from one zero line, as the volume pane's down and up days: the second
// is drawn over the first, and the picture is the one that drawing both whole gives.
TEST(DenseDrawing, BarsUnderTheNextSeriesDrawWhatBothWholeDraw)
{
    struct Case {
        const char* name;
        int positions;
        // The value axis from min to max: below zero the bars hang from the zero line.
        double min, max;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"ten days a column", 5000, 0, 100, 1},
        {"a day every few columns", 60, 0, 100, 2},
        {"both sides of the zero line", 3000, -60, 60, 3},
    };
    const crv::ChartLook looks[] = {crv::ChartLook::Classic(), crv::ChartLook::Make(true, false),
                                    crv::ChartLook::Make(false, true)};
    for (const crv::ChartLook& look : looks) {
        for (const Case& c : cases) {
            std::uint32_t seed = c.seed;
            const auto next = [&seed](int range) {
                seed = seed * 1664525u + 1013904223u;
                return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
            };
            crv::Graph graph;
            graph.SetLook(look);
            graph.SetMode(crv::Graph::kModeBars);
            graph.SetSeriesCount(3);
            graph.SetBarSeriesCount(2);
            graph.Resize(kWidth * 100 / 96, -kHeight * 100 / 96);
            graph.SetPositionCount(c.positions);
            const auto span = static_cast<int>(c.max - c.min);
            for (int k = 0; k < c.positions; ++k) {
                // Either series the taller, often one of them nothing, as up and down days.
                const float value0 = next(4) == 0 ? 0.0f : static_cast<float>(c.min + next(span));
                const float value1 = next(4) == 0 ? 0.0f : static_cast<float>(c.min + next(span));
                graph.SetValue(0, k, value0);
                graph.SetValue(1, k, value1);
                graph.SetValue(2, k, static_cast<float>(c.min + next(span)));
            }
            graph.ShowLine(2, true);
            graph.SetLineColor(0, {200, 0, 0});
            graph.SetLineColor(1, {0, 0, 200});
            graph.ValueAxis().SetMin(c.min);
            graph.ValueAxis().SetMax(c.max);
            graph.Rebuild();

            QImage expected = Blank();
            {
                QPainter painter(&expected);
                crv::QPainterCanvas canvas(painter, kDpi, kDpi);
                if (look.background != crv::LineColor{255, 255, 255}) {
                    canvas.SelectPen({look.background, 1});
                    canvas.SelectBrush({look.background});
                    canvas.Rectangle(0, 0, graph.DateAxis().Cx(), graph.DateAxis().Cy());
                }
                graph.DateAxis().Draw(canvas, look);
                graph.ValueAxis().Draw(canvas, look);
                const crv::GraphRect plot = graph.PlotRect();
                canvas.SelectClip(crv::CanvasRect{plot.left, plot.top, plot.right, plot.bottom});
                canvas.SelectAntialiasing(look.antialiased);
                for (int line = 0; line < crv::Graph::kLineCount; ++line)
                    graph.Line(line).Draw(canvas, look.Line(graph.Line(line).m_color));
            }
            const std::string what = std::string(c.name) + (look.upDownColours ? ", modern" : "") +
                                     (look.background != crv::LineColor{255, 255, 255} ? ", dark" : "");
            EXPECT_GT(graph.Line(0).Size(), 0u) << what;
            EXPECT_EQ(DifferentPixels(Render(graph), expected), 0) << what;
        }
    }
}

// Leaving out what a later drawing covers holds only where drawings land on whole
// device pixels: not on a scaled or half-pixel-moved painter, a high-density image,
// a recording.
TEST(DenseDrawing, OnlyUnscaledRasterPaintersCoverWholePixels)
{
    QImage image(40, 40, QImage::Format_RGB32);
    QImage dense(40, 40, QImage::Format_RGB32);
    dense.setDevicePixelRatio(2);
    QPicture picture;
    struct Case {
        const char* name;
        QPaintDevice* device;
        QTransform transform;
        bool whole;
    };
    const Case cases[] = {
        {"image", &image, QTransform(), true},
        {"image moved by whole pixels", &image, QTransform::fromTranslate(3, -7), true},
        {"image moved by half a pixel", &image, QTransform::fromTranslate(0.5, 0), false},
        {"image scaled", &image, QTransform::fromScale(2, 2), false},
        {"image of two pixels a pixel", &dense, QTransform(), false},
        {"recording", &picture, QTransform(), false},
    };
    for (const Case& c : cases) {
        QPainter painter(c.device);
        painter.setTransform(c.transform);
        const crv::QPainterCanvas canvas(painter, kDpi, kDpi);
        EXPECT_EQ(canvas.CoversWholePixels(), c.whole) << c.name;
    }
}
