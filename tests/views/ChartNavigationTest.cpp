#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"
#include "graph/GraphWnd.h"
#include "views/ChartPane.h"
#include "views/ChartViewFactory.h"
#include "views/PriceView.h"

#include "PaneTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace std::chrono;
using crv::BarRange;

namespace {

// A chart of 200 trading days of 2005 in one window: the price pane over an RSI pane,
// wired to the document as a chart window wires its panes.
class ChartNavigationTest : public ::testing::Test {
protected:
    ChartNavigationTest()
    {
        SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(200)));
        doc.m_timeline = 1; // 6 months: the newest 126 days
        doc.UpdateDaysShown();
        auto* layout = new QVBoxLayout(&window);
        price = CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, &window);
        rsi = CreateIndicatorView(crv::kIndicatorRsi, doc.m_stockData, doc, doc.UpdateListeners(), settings, &window);
        layout->addWidget(price, 3);
        layout->addWidget(rsi, 1);
        for (CChartView* view : {static_cast<CChartView*>(price), rsi}) {
            QObject::connect(view, &CChartView::rangeRequested, [this](BarRange range) { doc.SetRange(range); });
            QObject::connect(view, &CChartView::spanRequested, [this] { doc.ShowSpan(doc.m_timeline); });
        }
        window.resize(900, 600);
        window.show();
        doc.UpdateAllViews();
    }
    ~ChartNavigationTest() override { g_dataBox.DestroyWindow(); }

    BarRange Range() const { return doc.Bars().Range(); }
    CGraphWnd& PriceWindow() { return price->GraphWindow(); }
    // The device x in the middle of the band of a 0-based position of a pane's graph.
    static int XOf(CGraphWnd& window, int position)
    {
        const crv::Graph& graph = window.Graph();
        const crv::GraphRect plot = graph.PlotRect();
        int first = -1;
        int last = -1;
        for (int x = 0; x < window.width(); ++x) {
            const int logical = window.LogicalFromDevice(QPoint(x, 0)).x();
            if (logical >= plot.left && logical <= plot.right && graph.PositionFromX(logical) - 1 == position) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return first < 0 ? -1 : (first + last) / 2;
    }
    // The device y of the plot's middle.
    static int MiddleY(CGraphWnd& window)
    {
        const QRect plot = window.DeviceFromLogical(window.Graph().PlotRect());
        return plot.center().y();
    }
    static void Wheel(CGraphWnd& window, QPoint at, int delta)
    {
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &wheel);
    }
    static void Mouse(CGraphWnd& window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    static void Drag(CGraphWnd& window, Qt::MouseButton button, QPoint from, QPoint to)
    {
        Mouse(window, QEvent::MouseButtonPress, from, button, button);
        // In two moves, as a hand would.
        Mouse(window, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
        Mouse(window, QEvent::MouseMove, to, Qt::NoButton, button);
        Mouse(window, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
    void Key(CChartView& view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&view, &press);
    }
    // Pixels of one bar in the price pane.
    double BarWidth()
    {
        const QRect plot = PriceWindow().DeviceFromLogical(PriceWindow().Graph().PlotRect());
        const CGraphAxis& axis = PriceWindow().Graph().DateAxis();
        return plot.width() / (axis.GetMax() - axis.GetMin());
    }

    CChartSettings settings;
    CNwDoc doc{settings};
    RecordingPrompt prompt;
    QWidget window;
    CPriceView* price = nullptr;
    CChartView* rsi = nullptr;
};

} // namespace

TEST_F(ChartNavigationTest, ANewChartShowsItsSpanInEveryPane)
{
    EXPECT_EQ(Range(), (BarRange{74, 199}));
    EXPECT_EQ(PriceWindow().Graph().GetPositionCount(), 126);
    EXPECT_EQ(rsi->GraphWindow().Graph().GetPositionCount(), 126);
    EXPECT_TRUE(PriceWindow().Legend().empty());
}

TEST_F(ChartNavigationTest, WheelZoomsAroundTheBarUnderTheMouseAndMovesEveryPane)
{
    // Bar 74 + 40 = 114 under the mouse.
    const QPoint at(XOf(PriceWindow(), 40), MiddleY(PriceWindow()));
    ASSERT_GE(at.x(), 0);
    Wheel(PriceWindow(), at, 120);
    // 126 * 0.8 = 100.8: 101 bars, bar 114 keeping its place (40 of 125 -> 32 of 100).
    EXPECT_EQ(Range(), (BarRange{82, 182}));
    EXPECT_EQ(PriceWindow().Graph().GetPositionCount(), 101);
    EXPECT_EQ(rsi->GraphWindow().Graph().GetPositionCount(), 101);
    const int under = PriceWindow().Graph().PositionFromX(PriceWindow().LogicalFromDevice(at).x()) - 1;
    EXPECT_NEAR(Range().m_first + under, 114, 1);

    // Towards the user: longer again, and the indicator pane zooms the same chart.
    Wheel(rsi->GraphWindow(), QPoint(XOf(rsi->GraphWindow(), 50), MiddleY(rsi->GraphWindow())), -120);
    EXPECT_EQ(Range().Count(), 126);
    EXPECT_EQ(PriceWindow().Graph().GetPositionCount(), 126);

    // Over the value labels, left of the plot: nothing happens.
    const BarRange before = Range();
    Wheel(PriceWindow(), QPoint(2, MiddleY(PriceWindow())), 120);
    EXPECT_EQ(Range(), before);
}

TEST_F(ChartNavigationTest, DragPansByWholeBarsWithTheLeftOrTheMiddleButton)
{
    const int y = MiddleY(PriceWindow());
    const int from = XOf(PriceWindow(), 100);
    const int tenBars = static_cast<int>(std::lround(10 * BarWidth()));
    // To the right: ten older bars come in.
    Drag(PriceWindow(), Qt::LeftButton, QPoint(from, y), QPoint(from + tenBars, y));
    EXPECT_EQ(Range(), (BarRange{64, 189}));
    // Back to the left with the middle button, in the indicator pane.
    Drag(rsi->GraphWindow(), Qt::MiddleButton, QPoint(from, MiddleY(rsi->GraphWindow())),
         QPoint(from - tenBars, MiddleY(rsi->GraphWindow())));
    EXPECT_EQ(Range(), (BarRange{74, 199}));
    // Past the newest bar the window stops there.
    Drag(PriceWindow(), Qt::LeftButton, QPoint(from, y), QPoint(from - tenBars, y));
    EXPECT_EQ(Range(), (BarRange{74, 199}));
    // Right-button drags do nothing.
    Drag(PriceWindow(), Qt::RightButton, QPoint(from, y), QPoint(from + tenBars, y));
    EXPECT_EQ(Range(), (BarRange{74, 199}));
}

TEST_F(ChartNavigationTest, ADragThroughTheWindowSystemStaysWithThePaneItStartedIn)
{
    // Through the window, as a real mouse: the press goes to the graph window under it,
    // is handed on to its parents, and the moves still reach the graph window.
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    const int tenBars = static_cast<int>(std::lround(10 * BarWidth()));
    const QPoint from = PriceWindow().mapTo(&window, QPoint(XOf(PriceWindow(), 100), MiddleY(PriceWindow())));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, from + QPoint(tenBars / 2, 0));
    QTest::mouseMove(handle, from + QPoint(tenBars, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from + QPoint(tenBars, 0));
    EXPECT_EQ(Range(), (BarRange{64, 189}));
}

TEST_F(ChartNavigationTest, WithTheCrosshairOnTheLeftButtonMovesTheCrosshairAndTheMiddleOnePans)
{
    doc.m_showData = 1;
    doc.UpdateAllViews();
    crv::Graph& graph = PriceWindow().Graph();
    ASSERT_TRUE(graph.IsCrosshairEnabled());
    const int y = MiddleY(PriceWindow());
    const int tenBars = static_cast<int>(std::lround(10 * BarWidth()));
    const int from = XOf(PriceWindow(), 60);
    // The graph window takes the press only while it holds the mouse: send the press
    // and the move as the window system would, to the window under the mouse.
    Drag(PriceWindow(), Qt::LeftButton, QPoint(from, y), QPoint(from + tenBars, y));
    EXPECT_EQ(Range(), (BarRange{74, 199}));
    EXPECT_EQ(graph.GetCrosshairPosition(), 71); // 1-based: position 70 under the release
    EXPECT_FALSE(g_dataBox.m_date.isEmpty());
    // The legend, hidden while the button was down, names the bar under the release:
    // bar 74 + 70 = 144, Friday 22 July 2005.
    ASSERT_FALSE(PriceWindow().Legend().empty());
    EXPECT_EQ(PriceWindow().Legend().front().text, "2005-07-22");
    Mouse(PriceWindow(), QEvent::MouseButtonPress, QPoint(from, y), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(PriceWindow().Legend().empty());
    EXPECT_TRUE(rsi->GraphWindow().Legend().empty());
    Mouse(PriceWindow(), QEvent::MouseButtonRelease, QPoint(from, y), Qt::LeftButton, Qt::NoButton);

    Drag(PriceWindow(), Qt::MiddleButton, QPoint(from, y), QPoint(from + tenBars, y));
    EXPECT_EQ(Range(), (BarRange{64, 189}));
}

TEST_F(ChartNavigationTest, KeysPanZoomAndJumpToTheEnds)
{
    const struct {
        int key;
        BarRange expected;
    } steps[] = {
        {Qt::Key_Left, {73, 198}},
        {Qt::Key_Left, {72, 197}},
        {Qt::Key_Right, {73, 198}},
        {Qt::Key_Home, {0, 125}},
        {Qt::Key_Left, {0, 125}}, // nothing older
        {Qt::Key_End, {74, 199}},
        {Qt::Key_Right, {74, 199}}, // nothing newer
        // + keeps the newest bar shown where it is: 126 * 0.8 = 100.8, 101 bars.
        {Qt::Key_Plus, {99, 199}},
        {Qt::Key_Minus, {74, 199}}, // 101 * 1.25 = 126.25: 126 bars
        {Qt::Key_Equal, {99, 199}}, // the + key without Shift
        {Qt::Key_Underscore, {74, 199}},
    };
    for (const auto& step : steps) {
        Key(*rsi, step.key);
        EXPECT_EQ(Range(), step.expected) << step.key;
        EXPECT_EQ(PriceWindow().Graph().GetPositionCount(), step.expected.Count()) << step.key;
    }
    // With Ctrl held the keys are not the chart's.
    Key(*price, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Range(), (BarRange{74, 199}));
}

TEST_F(ChartNavigationTest, DoubleClickOnTheDateAxisReturnsToTheSpan)
{
    Key(*price, Qt::Key_Home);
    ASSERT_EQ(Range(), (BarRange{0, 125}));
    const QRect plot = PriceWindow().DeviceFromLogical(PriceWindow().Graph().PlotRect());
    // Inside the plot a double-click does not; its second press drags as any other.
    Mouse(PriceWindow(), QEvent::MouseButtonPress, plot.center(), Qt::LeftButton, Qt::LeftButton);
    Mouse(PriceWindow(), QEvent::MouseButtonRelease, plot.center(), Qt::LeftButton, Qt::NoButton);
    Mouse(PriceWindow(), QEvent::MouseButtonDblClick, plot.center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Range(), (BarRange{0, 125}));
    const QPoint left = plot.center() - QPoint(static_cast<int>(std::lround(5 * BarWidth())), 0);
    Mouse(PriceWindow(), QEvent::MouseMove, left, Qt::NoButton, Qt::LeftButton);
    Mouse(PriceWindow(), QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Range(), (BarRange{5, 130}));
    // Just below the plot, among the date labels.
    const QPoint axis(plot.center().x(), plot.bottom() + 6);
    Mouse(PriceWindow(), QEvent::MouseButtonDblClick, axis, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Range(), (BarRange{74, 199}));
    EXPECT_TRUE(doc.m_window.m_span);
}

TEST_F(ChartNavigationTest, HoverShowsTheBarUnderTheMouseInEveryPaneUntilTheMouseLeaves)
{
    doc.m_showSma = 1;
    settings.m_smaLine1 = 20;
    settings.m_smaLine2 = 0;
    doc.UpdateAllViews();
    // The newest bar (position 125): 13 October 2005, close 50 + 0.25 * 199.
    const int x = XOf(PriceWindow(), 125);
    Mouse(PriceWindow(), QEvent::MouseMove, QPoint(x, MiddleY(PriceWindow())), Qt::NoButton, Qt::NoButton);
    const std::string priceLegend = crv::LegendText(PriceWindow().Legend());
    EXPECT_EQ(priceLegend.rfind("2005-10-07  O 99.75  H 100.75  L 98.75  C 99.75  V 1199", 0), 0u) << priceLegend;
    EXPECT_NE(priceLegend.find("SMA 20 97.38"), std::string::npos) << priceLegend;
    const std::vector<crv::LegendPiece>& sma = PriceWindow().Legend();
    EXPECT_EQ(sma.back().line, 1); // in the colour of SMA line 1
    // The indicator pane names the same day; a rising history has an RSI of 100.
    EXPECT_EQ(crv::LegendText(rsi->GraphWindow().Legend()), "2005-10-07  RSI 14 100.00");

    // A step to the left: the day before.
    Mouse(rsi->GraphWindow(), QEvent::MouseMove, QPoint(XOf(rsi->GraphWindow(), 124), 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(PriceWindow().Legend().front().text, "2005-10-06");

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&rsi->GraphWindow(), &leave);
    EXPECT_TRUE(PriceWindow().Legend().empty());
    EXPECT_TRUE(rsi->GraphWindow().Legend().empty());
}
