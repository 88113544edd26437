#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"
#include "graph/GraphWnd.h"
#include "views/ChartPane.h"
#include "views/ChartViewFactory.h"
#include "views/PriceView.h"
#include "views/StochasticView.h"

#include "PaneTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono;

namespace {

class ChartViewTest : public ::testing::Test {
protected:
    // The closes rise from 50 by 0.25 a day, so the newest is 50 + 0.25 * 299 = 124.75, the value
    // the data box test looks for.
    ChartViewTest() { SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(300))); }
    // The data box is global, so a window left open by a test that stops at a failed ASSERT would
    // still be there when the next test starts.
    ~ChartViewTest() override { g_dataBox.DestroyWindow(); }

    CChartSettings settings;
    CNwDoc doc{settings};
    RecordingPrompt prompt;
};

// Compares exact colours, so a pixel blended by antialiasing does not count as a match.
bool HasColor(const QImage& image, QColor color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

TEST_F(ChartViewTest, FactoryMakesThePaneOfEachIndicatorCode)
{
    const struct {
        int code;
        const char* className;
        const char* title;
    } cases[] = {
        {1, "CMacdView", "MACD"},
        {2, "CMacdHistView", "MACD Histogram"},
        {3, "CMomentumView", "Momentum"},
        {4, "CRsiView", "RSI"},
        {5, "CStochasticView", "Stochastic"},
        {6, "CSlowStochasticView", "Slow Stochastic"},
        {7, "CVolumeView", "Volume"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CChartView> view(
            CreateIndicatorView(c.code, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr));
        ASSERT_NE(view, nullptr) << c.code;
        EXPECT_STREQ(view->metaObject()->className(), c.className);
        view->OnUpdate();
        EXPECT_EQ(view->GraphWindow().Graph().Title().m_text, c.title);
    }
    std::unique_ptr<CChartView> slow(
        CreateIndicatorView(6, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr));
    EXPECT_NE(qobject_cast<CStochasticView*>(slow.get()), nullptr);
    EXPECT_EQ(CreateIndicatorView(0, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr), nullptr);
    EXPECT_EQ(CreateIndicatorView(8, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr), nullptr);
}

TEST_F(ChartViewTest, DocumentUpdatesReachEveryLiveView)
{
    std::unique_ptr<CPriceView> price(
        CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, nullptr));
    std::unique_ptr<CChartView> rsi(
        CreateIndicatorView(crv::kIndicatorRsi, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr));
    std::unique_ptr<CChartView> volume(
        CreateIndicatorView(crv::kIndicatorVolume, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr));
    doc.m_daysShown = 63;
    doc.UpdateAllViews();
    EXPECT_EQ(price->GraphWindow().Graph().GetPositionCount(), 63);
    EXPECT_EQ(rsi->GraphWindow().Graph().GetPositionCount(), 63);
    // A closed pane no longer listens, and leaves no listener behind.
    EXPECT_EQ(doc.UpdateListeners().Count(), 3u);
    volume.reset();
    EXPECT_EQ(doc.UpdateListeners().Count(), 2u);
    doc.m_daysShown = 126;
    doc.UpdateAllViews();
    EXPECT_EQ(rsi->GraphWindow().Graph().GetPositionCount(), 126);
}

TEST_F(ChartViewTest, GraphWindowFillsTheViewAndPaintsThePrices)
{
    std::unique_ptr<CPriceView> price(
        CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, nullptr));
    price->resize(640, 320);
    price->show();
    price->OnUpdate();
    EXPECT_EQ(price->GraphWindow().geometry(), QRect(0, 0, 640, 320));
    const QImage image = price->grab().toImage();
    const crv::LineColor red = crv::PaletteColor(settings.m_colorPrice);
    EXPECT_TRUE(HasColor(image, QColor(red.red, red.green, red.blue)));
    EXPECT_FALSE(HasColor(image, QColor(0, 255, 255))); // no line of a colour nobody uses
}

TEST_F(ChartViewTest, UpDownAndPageKeysMoveBetweenChartWindows)
{
    QMdiArea area;
    area.resize(800, 600);
    std::vector<CChartView*> views;
    for (int i = 0; i < 3; ++i) {
        auto* view = CreateIndicatorView(crv::kIndicatorMomentum, doc.m_stockData, doc, doc.UpdateListeners(), settings,
                                         nullptr);
        area.addSubWindow(view)->show();
        views.push_back(view);
    }
    area.show();
    area.setActiveSubWindow(area.subWindowList()[0]);
    int next = 0;
    int previous = 0;
    QObject::connect(views[0], &CChartView::nextChartRequested, [&] { ++next; });
    QObject::connect(views[0], &CChartView::previousChartRequested, [&] { ++previous; });
    const struct {
        int key;
        bool isNext;
    } keys[] = {{Qt::Key_Down, true}, {Qt::Key_PageDown, true}, {Qt::Key_Up, false}, {Qt::Key_PageUp, false}};
    for (const auto& k : keys) {
        area.setActiveSubWindow(area.subWindowList()[0]);
        QMdiSubWindow* before = area.activeSubWindow();
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
        QApplication::sendEvent(views[0], &press);
        EXPECT_NE(area.activeSubWindow(), before) << k.key;
    }
    EXPECT_EQ(next, 2);
    EXPECT_EQ(previous, 2);
    // Other keys leave the chart windows alone; Left and Right move the chart instead.
    for (const int key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Right}) {
        area.setActiveSubWindow(area.subWindowList()[0]);
        QKeyEvent other(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(views[0], &other);
        EXPECT_EQ(area.activeSubWindow(), area.subWindowList()[0]) << key;
    }
    EXPECT_EQ(next + previous, 4);
}

TEST_F(ChartViewTest, DataBoxFollowsTheShowDataOptionAndTheCrosshair)
{
    std::unique_ptr<CPriceView> price(
        CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, nullptr));
    price->resize(640, 320);
    doc.m_showData = 1;
    price->OnUpdate();
    ASSERT_NE(g_dataBox.Window(), nullptr);
    EXPECT_TRUE(price->GraphWindow().Graph().IsCrosshairEnabled());
    price->OnCrosshairMoved(price->GraphWindow().Graph().GetPositionCount());
    EXPECT_EQ(g_dataBox.m_caption, "TEST");
    EXPECT_EQ(g_dataBox.m_close, QString::asprintf("%4.2f", 50 + 0.25 * 299));
    doc.m_showData = 0;
    price->OnUpdate();
    EXPECT_EQ(g_dataBox.Window(), nullptr);
}

TEST_F(ChartViewTest, ThePanesOfAChartShareTheValueLabelColumn)
{
    // Index volumes of ten digits need a wider column than the prices beside them.
    for (CStockRecord& record : doc.m_stockData.m_records)
        record.m_volume = 3000000000LL;
    CNwDoc other(settings); // another chart keeps its own column
    SetHistory(other, Weekdays(2005y / January / 3d, RisingCloses(300)));
    std::unique_ptr<CPriceView> price(
        CreatePriceView(doc.m_stockData, doc, doc.UpdateListeners(), settings, prompt, nullptr));
    std::unique_ptr<CChartView> volume(
        CreateIndicatorView(crv::kIndicatorVolume, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr));
    std::unique_ptr<CChartView> rsi(
        CreateIndicatorView(crv::kIndicatorRsi, doc.m_stockData, doc, doc.UpdateListeners(), settings, nullptr));
    std::unique_ptr<CChartView> otherRsi(
        CreateIndicatorView(crv::kIndicatorRsi, other.m_stockData, other, other.UpdateListeners(), settings, nullptr));
    for (CChartView* view : {static_cast<CChartView*>(price.get()), volume.get(), rsi.get(), otherRsi.get()})
        view->resize(640, 200);
    doc.UpdateAllViews();
    other.UpdateAllViews();

    const auto left = [](CChartView& view) { return view.GraphWindow().Graph().ValueAxis().AxisLine().m_x1; };
    const int column = volume->GraphWindow().Graph().ValueLabelColumn();
    EXPECT_GT(column, 80);
    EXPECT_EQ(left(*volume), column);
    EXPECT_EQ(left(*price), column);
    EXPECT_EQ(left(*rsi), column);
    EXPECT_EQ(price->GraphWindow().Graph().DateAxis().AxisLine().m_x1, column);
    EXPECT_EQ(left(*otherRsi), 80);

    // Volumes that fit give the column back.
    for (CStockRecord& record : doc.m_stockData.m_records)
        record.m_volume = 3000;
    doc.UpdateAllViews();
    EXPECT_EQ(left(*volume), 80);
    EXPECT_EQ(left(*price), 80);
    EXPECT_EQ(left(*rsi), 80);
}
