#include "graph/GraphWnd.h"
#include "graph/QPainterCanvas.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xffffffff;

QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// A device pixel of a logical point at a resolution, as the painting layer maps it.
QPoint Pixel(int x, int y, double dpi)
{
    return QPoint(static_cast<int>(std::lround(x * dpi / 100.0)), static_cast<int>(std::lround(-y * dpi / 100.0)));
}

// Plot geometry of a window of w x h pixels by the default margins, in logical units.
struct Plot {
    int cx, cy, x1, x2, y1, y2;
};

Plot PlotOf(int width, int height, double dpi)
{
    Plot p;
    p.cx = static_cast<int>(std::lround(width * 100.0 / dpi));
    p.cy = -static_cast<int>(std::lround(height * 100.0 / dpi));
    p.x1 = 80;
    p.x2 = p.cx - 20;
    p.y1 = p.cy + 40;
    p.y2 = -40;
    return p;
}

class GraphWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wnd.resize(600, 300);
        wnd.show();
        QApplication::processEvents();
        dpi = wnd.logicalDpiX();
        ASSERT_EQ(wnd.logicalDpiY(), dpi);
        plot = PlotOf(600, 300, dpi);
    }

    QImage Render()
    {
        QImage image(wnd.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        wnd.render(&image);
        return image;
    }

    void Send(QEvent::Type type, QPoint logical, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF local = Pixel(logical.x(), logical.y(), dpi);
        QMouseEvent event(type, local, wnd.mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&wnd, &event);
    }

    CGraphWnd wnd;
    double dpi = 96;
    Plot plot{};
};

TEST_F(GraphWndTest, ResizeLaysTheGraphOutInLogicalUnits)
{
    const crv::Graph& graph = wnd.Graph();
    EXPECT_EQ(graph.Cx(), plot.cx);
    EXPECT_EQ(graph.Cy(), plot.cy);
    EXPECT_EQ(graph.DateAxis().AxisLine().m_x2, plot.x2);
    EXPECT_EQ(graph.ValueAxis().AxisLine().m_y1, plot.y1);
}

TEST_F(GraphWndTest, PaintsTheLineWhereItsCoordinatesPutIt)
{
    crv::Graph& graph = wnd.Graph();
    graph.SetSeriesCount(1);
    graph.SetPositionCount(4);
    graph.AutoScaleValues(0, 200); // 0 .. 220, a label every 20
    for (int k = 0; k < 4; ++k)
        graph.SetValue(0, k, 110.0f);
    graph.SetLineColor(0, {0, 0, 255});
    graph.Rebuild();
    const QImage image = Render();

    const float dx = static_cast<float>(plot.x2 - plot.x1) / 4.5f;
    const float dy = static_cast<float>(plot.y1 - plot.y2) / 220;
    const int y = plot.y1 - static_cast<int>(110 * dy);
    const int xMid = plot.x1 + static_cast<int>(2.5f * dx); // between positions 1 and 2
    EXPECT_EQ(image.pixel(Pixel(xMid, y, dpi)), Rgb(0, 0, 255));
    // the grid line of the value label 20, away from the line
    EXPECT_EQ(image.pixel(Pixel(xMid, plot.y1 - static_cast<int>(20 * dy), dpi)), Rgb(127, 127, 127));
    // the axes in black
    EXPECT_EQ(image.pixel(Pixel(xMid, plot.y1, dpi)), Rgb(0, 0, 0));
    EXPECT_EQ(image.pixel(Pixel(plot.x1, -150, dpi)), Rgb(0, 0, 0));
    // background where nothing is drawn: between grid lines, and in the margins
    EXPECT_EQ(image.pixel(Pixel(xMid, y - 5, dpi)), kWhite);
    EXPECT_EQ(image.pixel(Pixel(plot.x2 + 10, y, dpi)), kWhite);
    EXPECT_EQ(image.pixel(Pixel(40, -20, dpi)), kWhite);
}

// Pixels of a colour in the rows from top to bottom (device pixels, both included).
int CountColour(const QImage& image, QRgb colour, int top, int bottom)
{
    int count = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// A line that plunges far below the axis minimum and climbs far above its maximum.
void PlungeAndClimb(crv::Graph& graph)
{
    graph.SetSeriesCount(1);
    graph.SetPositionCount(3);
    graph.AutoScaleValues(0, 200); // 0 .. 220
    const float values[] = {110, -500, 500};
    for (int k = 0; k < 3; ++k)
        graph.SetValue(0, k, values[k]);
    graph.SetLineColor(0, {0, 0, 255});
    graph.Rebuild();
}

TEST_F(GraphWndTest, SeriesBeyondTheAxisRangeStayInsideThePlot)
{
    PlungeAndClimb(wnd.Graph());
    const QImage image = Render();
    const QRgb blue = Rgb(0, 0, 255);
    const int plotTop = Pixel(0, plot.y2, dpi).y();
    const int plotBottom = Pixel(0, plot.y1, dpi).y();
    EXPECT_GT(CountColour(image, blue, plotTop, plotBottom), 0);
    EXPECT_EQ(CountColour(image, blue, 0, plotTop - 1), 0);                 // over the title
    EXPECT_EQ(CountColour(image, blue, plotBottom + 1, image.height()), 0); // over the date labels
}

TEST(QPainterCanvas, ClipsThePlotWithinThePaintersOwnClipAndGivesItBack)
{
    crv::Graph graph;
    graph.Layout(600, -300);
    PlungeAndClimb(graph);
    const double dpi = 300;
    QImage page(1800, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // the painter's own clip leaves out the left half of the page
    const QRect own(900, 0, 900, 900);
    painter.setClipRect(own);
    {
        crv::QPainterCanvas canvas(painter, dpi, dpi);
        graph.Draw(canvas);
    }
    EXPECT_TRUE(painter.hasClipping());
    EXPECT_EQ(painter.clipRegion(), QRegion(own));
    painter.end();
    const QRgb blue = Rgb(0, 0, 255);
    const int plotTop = Pixel(0, -40, dpi).y();
    const int plotBottom = Pixel(0, -260, dpi).y();
    EXPECT_GT(CountColour(page, blue, plotTop, plotBottom), 0);
    EXPECT_EQ(CountColour(page, blue, 0, plotTop - 1), 0);
    EXPECT_EQ(CountColour(page, blue, plotBottom + 1, page.height()), 0);
    EXPECT_EQ(CountColour(page.copy(0, 0, 900, 900), blue, 0, 899), 0);
}

TEST_F(GraphWndTest, FilledAndHollowCandleBodies)
{
    crv::Graph& graph = wnd.Graph();
    graph.SetMode(crv::Graph::kModeCandle);
    graph.SetSeriesCount(4);
    graph.SetPositionCount(4);
    graph.AutoScaleValues(0, 200);
    const float close[] = {150, 50, 100, 100}, open[] = {50, 150, 100, 100};
    for (int k = 0; k < 4; ++k) {
        graph.SetValue(0, k, close[k]);
        graph.SetValue(1, k, 200);
        graph.SetValue(2, k, 10);
        graph.SetValue(3, k, open[k]);
    }
    graph.SetCandleColor({128, 0, 0});
    graph.Rebuild();
    const QImage image = Render();
    // four days over 4.5 steps; a body is 70 % of a step wide
    const float dx = static_cast<float>(plot.x2 - plot.x1) / 4.5f;
    const float dy = static_cast<float>(plot.y1 - plot.y2) / 220;
    const int quarter = static_cast<int>(dx / 4);
    const int yInside = plot.y1 - static_cast<int>(100 * dy);
    // day 0 closed above its open: hollow body; day 1 closed below: filled
    const int x0 = plot.x1 + static_cast<int>(1 * dx);
    const int x1 = plot.x1 + static_cast<int>(2 * dx);
    EXPECT_EQ(image.pixel(Pixel(x0 + quarter, yInside, dpi)), kWhite);
    EXPECT_EQ(image.pixel(Pixel(x1 + quarter, yInside, dpi)), Rgb(128, 0, 0));
    // the outline of the hollow body in the candle colour
    EXPECT_EQ(image.pixel(Pixel(x0 + quarter, plot.y1 - static_cast<int>(150 * dy), dpi)), Rgb(128, 0, 0));
}

TEST_F(GraphWndTest, MouseMovesTheCrosshairAndReportsPositions)
{
    crv::Graph& graph = wnd.Graph();
    graph.SetSeriesCount(1);
    graph.SetPositionCount(252);
    graph.AutoScaleValues(0, 100);
    std::vector<int> reports;
    QObject::connect(&wnd, &CGraphWnd::crosshairMoved, [&](int position) { reports.push_back(position); });

    const int yMid = (plot.y1 + plot.y2) / 2;
    Send(QEvent::MouseButtonPress, {plot.x1 + 50, yMid}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(reports.empty()); // crosshair disabled

    graph.EnableCrosshair(true);
    graph.Rebuild();
    ASSERT_EQ(reports, std::vector<int>{252});
    Send(QEvent::MouseButtonPress, {plot.x1, yMid}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), 1); // on the value axis
    Send(QEvent::MouseMove, {plot.x2 + 100, plot.y1 - 500}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(reports.back(), 252); // past the right edge
    EXPECT_EQ(graph.Crosshair().m_marker.m_x1, plot.x2);
    Send(QEvent::MouseButtonRelease, {plot.x2, yMid}, Qt::LeftButton, Qt::NoButton);
    const std::size_t count = reports.size();
    Send(QEvent::MouseMove, {plot.x1 + 50, yMid}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(reports.size(), count); // no longer tracking

    // a press outside the plot does not start tracking
    Send(QEvent::MouseButtonPress, {plot.x1 - 30, yMid}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, {plot.x1 + 50, yMid}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(reports.size(), count);

    // the marker is painted where the mouse left it
    const QImage image = Render();
    EXPECT_EQ(image.pixel(Pixel(plot.x2, yMid, dpi)), Rgb(0, 0, 0));
}

// Records the areas that paints were asked for.
class RecordingGraphWnd : public CGraphWnd {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        CGraphWnd::paintEvent(event);
    }
};

TEST(GraphWndRepaint, AMoveRepaintsOnlyTheStripBetweenOldAndNewMarker)
{
    RecordingGraphWnd wnd;
    wnd.resize(600, 300);
    wnd.show();
    QApplication::processEvents();
    const double dpi = wnd.logicalDpiX();
    const Plot plot = PlotOf(600, 300, dpi);
    crv::Graph& graph = wnd.Graph();
    graph.SetSeriesCount(1);
    graph.SetPositionCount(100);
    graph.AutoScaleValues(0, 100);
    graph.EnableCrosshair(true);
    graph.Rebuild(); // marker on the right edge
    QApplication::processEvents();

    const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF local = Pixel(x, -150, dpi);
        QMouseEvent event(type, local, wnd.mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&wnd, &event);
    };
    send(QEvent::MouseButtonPress, 300, Qt::LeftButton);
    QApplication::processEvents();
    wnd.painted = QRegion();
    send(QEvent::MouseMove, 320, Qt::LeftButton);
    QApplication::processEvents();
    const QRect area = wnd.painted.boundingRect();
    ASSERT_FALSE(area.isEmpty());
    // the old marker at 300 and the new one at 320, over the plot's height, and no more
    EXPECT_TRUE(area.contains(Pixel(298, -150, dpi)));
    EXPECT_TRUE(area.contains(Pixel(320, -150, dpi)));
    EXPECT_LE(area.left(), Pixel(298, 0, dpi).x());
    EXPECT_GE(area.left(), Pixel(298, 0, dpi).x() - 3);
    EXPECT_LE(area.right(), Pixel(320, 0, dpi).x() + 3);
    EXPECT_LE(area.top(), Pixel(0, plot.y2, dpi).y());
    EXPECT_GE(area.bottom(), Pixel(0, plot.y1, dpi).y());
    EXPECT_LT(area.width(), wnd.width() / 10);
}

// Printing maps the same logical units onto the printer's resolution.
TEST(QPainterCanvas, MapsLogicalUnitsAtTheDevicesResolution)
{
    crv::Graph graph;
    graph.SetSeriesCount(1);
    graph.Layout(600, -300);
    graph.SetPositionCount(2);
    graph.AutoScaleValues(0, 200);
    graph.SetValue(0, 0, 110);
    graph.SetValue(0, 1, 110);
    graph.SetLineColor(0, {0, 128, 0});
    graph.Rebuild();

    const double dpi = 300;
    QImage page(1800, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        crv::QPainterCanvas canvas(painter, dpi, dpi);
        graph.Draw(canvas);
    }
    // level line at y = -260 + 110 from x 81 to 580; 3 pixels per unit, a 3-pixel pen
    const QPoint onLine = Pixel(400, -150, dpi);
    EXPECT_EQ(onLine, QPoint(1200, 450));
    EXPECT_EQ(page.pixel(onLine), Rgb(0, 128, 0));
    EXPECT_EQ(page.pixel(onLine + QPoint(0, 1)), Rgb(0, 128, 0));
    EXPECT_EQ(page.pixel(onLine + QPoint(0, 6)), kWhite);
    EXPECT_EQ(page.pixel(Pixel(300, -260, dpi)), Rgb(0, 0, 0)); // date axis
}

TEST(QPainterCanvas, MeasuresTextInLogicalUnits)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const crv::QPainterCanvas screen(painter, 96, 96);
    const crv::QPainterCanvas printer(painter, 600, 600);
    const crv::TextExtent a = screen.MeasureText("IBM 03/07/05");
    const crv::TextExtent b = printer.MeasureText("IBM 03/07/05");
    EXPECT_GT(a.width, 40);
    EXPECT_GE(a.height, 13);
    // the same text takes about the same room in inches on either device
    EXPECT_NEAR(a.width, b.width, a.width / 5);
    EXPECT_NEAR(a.height, b.height, 3);
    EXPECT_EQ(screen.MeasureText("").width, 0);
}

TEST_F(GraphWndTest, SetTitleSizesTheTitleToItsText)
{
    wnd.Graph().SetTitlePos(80, -10);
    wnd.SetTitle("MACD");
    const CGraphLabel& title = wnd.Graph().Title();
    EXPECT_EQ(title.m_left, 80);
    EXPECT_EQ(title.m_top, -10);
    EXPECT_GT(title.m_right, 80);
    EXPECT_LT(title.m_bottom, -10);
    // the title text is painted at its corner
    const QImage image = Render();
    bool inked = false;
    const QRect area = wnd.DeviceFromLogical({title.m_left, title.m_top, title.m_right, title.m_bottom});
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            inked = inked || image.pixel(x, y) != kWhite;
    EXPECT_TRUE(inked);
}

} // namespace
