#include "ShellTestSupport.h"

#include "graph/ChartLook.h"
#include "graph/DataBoxDlg.h"
#include "graph/DataBoxWindow.h"
#include "graph/GraphWnd.h"
#include "resources/CommandIds.h"
#include "shell/ChartCommands.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/PaneLayout.h"
#include "views/PriceView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace cmd = crv::cmd;

namespace {

class ChildFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session->Start()); }
    void TearDown() override
    {
        session.reset();
        ProcessEvents();
    }

    CMainFrame& Frame() { return *session->app.MainFrame(); }
    // Returns whichever chart is active after the open, not one looked up by name. If the open
    // failed, that would be the chart active before, or null when there was none.
    CChildFrame* Open(const std::string& name, int days = 300, bool volume = true)
    {
        session->app.OpenDocumentFile(QString::fromStdString(folder.Write(name, MakeStkText(days, volume))));
        return Frame().ActiveChartFrame();
    }
    // Stands for the next program start on the same profile. The new session is built before the
    // assignment destroys the old one, so callers close the main frame first to have the exit
    // record written. A failed ASSERT leaves only this helper, not the calling test.
    void Restart()
    {
        session = std::make_unique<ShellSession>(profile);
        ASSERT_TRUE(session->Start());
    }

    TempDir folder;
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session = std::make_unique<ShellSession>(profile);
};

// Gives the run-time class of each pane in the order of Panes(), price pane first. The name comes
// from the meta-object, so a view class without Q_OBJECT would show up under the name of its base.
std::vector<std::string> PaneClasses(const CChildFrame& frame)
{
    std::vector<std::string> names;
    for (QWidget* pane : frame.Panes())
        names.emplace_back(pane->metaObject()->className());
    return names;
}

} // namespace

TEST_F(ChildFrameTest, PricePaneAboveOnePanePerIndicatorInThreeToOneHeights)
{
    Frame().Settings().m_indicators = {crv::kIndicatorMacd, 0, crv::kIndicatorMomentum, crv::kIndicatorRsi, 0, 0};
    CChildFrame* chart = Open("IBM.stk");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isMaximized());
    EXPECT_EQ(PaneClasses(*chart), (std::vector<std::string>{"CPriceView", "CMacdView", "CMomentumView", "CRsiView"}));
    ASSERT_NE(chart->Splitter(), nullptr);

    chart->showNormal();
    // The frame around the panes: title bar and borders.
    const int around = chart->height() - chart->ScrollArea()->viewport()->height();
    chart->resize(640, 600 + around);
    ProcessEvents();
    ASSERT_EQ(chart->Splitter()->height(), 600);
    EXPECT_EQ(chart->Splitter()->sizes(), (QList<int>{294, 94, 94, 100}));

    // The rule holds on every resize.
    chart->resize(640, 900 + around);
    ProcessEvents();
    EXPECT_EQ(chart->Splitter()->sizes().front(), 3 * 900 / 6 - 6);
}

TEST_F(ChildFrameTest, DocumentWithoutIndicatorPanesShowsThePricePaneAlone)
{
    // The default panes are volume only; an index file has no volume.
    CChildFrame* chart = Open("SPX.stk", 300, false);
    ASSERT_NE(chart, nullptr);
    // With a single pane there is nothing to divide, so no splitter is made and callers of
    // Splitter() must expect null.
    EXPECT_EQ(chart->Splitter(), nullptr);
    EXPECT_EQ(chart->m_splitterReady, 0);
    EXPECT_EQ(PaneClasses(*chart), (std::vector<std::string>{"CPriceView"}));
    EXPECT_GT(chart->Panes()[0]->height(), 0);

    // The missing volume pane belongs to the one file: a chart with volume opened next, under the
    // same settings, has the pane again.
    CChildFrame* stock = Open("IBM.stk");
    EXPECT_EQ(PaneClasses(*stock), (std::vector<std::string>{"CPriceView", "CVolumeView"}));
}

TEST_F(ChildFrameTest, EachChartGetsTheVolumePaneOfItsOwnFileWhicheverWayItOpens)
{
    // Every chart opens right after one whose file differs in having volume: nothing
    // of the earlier file may decide the panes of the next.
    const std::vector<std::string> withVolume = {"CPriceView", "CVolumeView"};
    const std::vector<std::string> without = {"CPriceView"};
    int n = 0;
    for (const bool volume : {false, true, false}) {
        const std::string before = folder.Write("B" + std::to_string(n) + ".stk", MakeStkText(300, !volume));
        const std::string path = folder.Write("C" + std::to_string(n) + ".stk", MakeStkText(300, volume));
        ++n;
        session->app.OpenDocumentFile(QString::fromStdString(before));
        ASSERT_NE(session->Docs().OpenChart(QString::fromStdString(path)), nullptr);
        EXPECT_EQ(PaneClasses(*Frame().ActiveChartFrame()), volume ? withVolume : without) << path;
        session->app.OpenDocumentFile(QString::fromStdString(before));
        ASSERT_NE(session->app.OpenDocumentFile(QString::fromStdString(path)), nullptr);
        EXPECT_EQ(PaneClasses(*Frame().ActiveChartFrame()), volume ? withVolume : without) << path;
    }
}

TEST_F(ChildFrameTest, PriceCommandsActOnlyWhileThePricePaneIsActive)
{
    CChildFrame* chart = Open("IBM.stk");
    auto* price = qobject_cast<CPriceView*>(chart->Panes()[0]);
    ASSERT_NE(price, nullptr);
    CNwDoc& doc = chart->Document();
    EXPECT_TRUE(Frame().Action(cmd::PriceCandlestick)->isEnabled());
    EXPECT_TRUE(Frame().Action(cmd::PriceHighLowClose)->isChecked()); // the default chart type

    chart->SetActivePane(1); // the volume pane
    Frame().UpdateCommandUI();
    for (int command : {cmd::PriceLine, cmd::Sma, cmd::ThreeMonths, cmd::CompareTo})
        EXPECT_FALSE(Frame().Action(command)->isEnabled()) << command;
    Frame().OnCommand(cmd::PriceCandlestick);
    EXPECT_EQ(doc.m_priceType, crv::kPriceHighLowClose);
    EXPECT_TRUE(Frame().Action(cmd::Crosshair)->isEnabled());

    chart->SetActivePane(0);
    Frame().Action(cmd::PriceCandlestick)->trigger();
    EXPECT_EQ(doc.m_priceType, crv::kPriceCandlestick);
    EXPECT_EQ(price->GraphWindow().Graph().GetMode(), crv::Graph::kModeCandle);
    EXPECT_TRUE(Frame().Action(cmd::PriceCandlestick)->isChecked());
    EXPECT_FALSE(Frame().Action(cmd::PriceHighLowClose)->isChecked());

    Frame().Action(cmd::Sma)->trigger();
    EXPECT_EQ(doc.m_showSma, 1);
    EXPECT_TRUE(Frame().Action(cmd::Sma)->isChecked());
    EXPECT_TRUE(price->GraphWindow().Graph().IsLineShown(1));

    // F6 moves between the panes, round the end.
    Frame().Action(cmd::NextPane)->trigger();
    EXPECT_EQ(chart->ActivePaneIndex(), 1);
    Frame().Action(cmd::NextPane)->trigger();
    EXPECT_EQ(chart->ActivePaneIndex(), 0);
    Frame().Action(cmd::PrevPane)->trigger();
    EXPECT_EQ(chart->ActivePaneIndex(), 1);
}

// Qt hands the focus along the tab chain when the focused pane is hidden (a new chart
// opened maximised over this one does that): the price pane stays the active one and its
// commands stay enabled. A Tab of the user, from a visible pane, does choose a pane.
TEST_F(ChildFrameTest, FocusHandedOnByQtLeavesTheActivePane)
{
    CChildFrame* chart = Open("IBM.stk");
    // A widget has the keyboard focus only in the active window, so without this the focus checks
    // below could fail for reasons that have nothing to do with panes.
    Frame().activateWindow();
    chart->SetActivePane(0);
    ProcessEvents();
    QWidget* price = chart->Panes()[0];
    QWidget* volume = chart->Panes()[1];
    ASSERT_TRUE(price->hasFocus() || price->isAncestorOf(QApplication::focusWidget()));

    // Hiding the focused pane is the shortest way to make Qt pass the focus on. The ASSERT after
    // it confirms that the volume pane really got it; otherwise the check of the active pane would
    // prove nothing.
    price->hide();
    ProcessEvents();
    ASSERT_TRUE(volume->hasFocus() || volume->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(chart->ActivePaneIndex(), 0);

    price->show();
    ProcessEvents();
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().Action(cmd::PriceCandlestick)->isEnabled());

    // The volume pane may still hold the focus it was handed, and setting the focus on a widget
    // that has it changes nothing. Moving it to the price pane first makes the Tab that follows a
    // real change.
    price->setFocus(Qt::MouseFocusReason);
    volume->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    EXPECT_EQ(chart->ActivePaneIndex(), 1);
}

TEST_F(ChildFrameTest, TimeSpanOfOneChartLeavesTheOthersAlone)
{
    CChildFrame* first = Open("A.stk");
    CChildFrame* second = Open("B.stk");
    ASSERT_EQ(Frame().ActiveChartFrame(), second);
    Frame().Action(cmd::SixMonths)->trigger();
    // Six months are 126 days and the default year is 252, 21 to the month. The files hold 300
    // days, so it is the span and not the file's length that limits the count.
    EXPECT_EQ(second->Document().m_daysShown, 126);
    // Reads the volume pane here and the price pane of the other chart below, so the span is seen
    // to reach a pane other than the price pane.
    EXPECT_EQ(qobject_cast<CChartView*>(second->Panes()[1])->GraphWindow().Graph().GetPositionCount(), 126);
    EXPECT_EQ(first->Document().m_daysShown, 252);
    EXPECT_EQ(qobject_cast<CChartView*>(first->Panes()[0])->GraphWindow().Graph().GetPositionCount(), 252);
    // The command also changes the shared setting, yet the first chart keeps its 252 days, because
    // the span shown is held by each document.
    EXPECT_EQ(Frame().Settings().m_timeline, 2);
    EXPECT_TRUE(Frame().Action(cmd::SixMonths)->isChecked());

    // The check marks describe the active chart, so activating the other one has to move the mark
    // back to one year.
    Frame().MdiArea()->setActiveSubWindow(first);
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().Action(cmd::OneYear)->isChecked());
    EXPECT_FALSE(Frame().Action(cmd::SixMonths)->isChecked());
}

TEST_F(ChildFrameTest, UpDownAndPageKeysInAPaneMoveBetweenCharts)
{
    CChildFrame* a = Open("A.stk");
    CChildFrame* b = Open("B.stk");
    CChildFrame* c = Open("C.stk");
    ASSERT_EQ(Frame().ActiveChartFrame(), c);
    const struct {
        int key;
        CChildFrame* active;
    } cases[] = {{Qt::Key_Down, a}, {Qt::Key_PageDown, b}, {Qt::Key_Up, a}, {Qt::Key_PageUp, c}};
    for (const auto& step : cases) {
        QKeyEvent press(QEvent::KeyPress, step.key, Qt::NoModifier);
        QApplication::sendEvent(Frame().ActiveChartFrame()->Panes()[0], &press);
        EXPECT_EQ(Frame().ActiveChartFrame(), step.active) << step.key;
    }
}

TEST_F(ChildFrameTest, ChartsOpenAtExitComeBackInOrderWithTheirPlacements)
{
    CChildFrame* a = Open("A.stk");
    CChildFrame* b = Open("B.stk");
    CChildFrame* c = Open("C.stk");
    a->showNormal();
    a->setGeometry(20, 30, 400, 300);
    // Only the active chart stays maximised; the one opened before it is restored.
    EXPECT_FALSE(b->isMaximized());
    ASSERT_TRUE(c->isMaximized());
    c->showMinimized();
    Frame().close();

    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 3);
    const struct {
        const char* section;
        const char* file;
        int icon, max;
    } sections[] = {{"1", "A.stk", 0, 0}, {"2", "B.stk", 0, 0}, {"3", "C.stk", 1, 1}};
    for (const auto& s : sections) {
        EXPECT_EQ(profile.GetString(s.section, "path"), folder.File(s.file));
        EXPECT_EQ(profile.GetInt(s.section, "icon", -1), s.icon) << s.section;
        EXPECT_EQ(profile.GetInt(s.section, "max", -1), s.max) << s.section;
        EXPECT_TRUE(std::regex_match(profile.GetString(s.section, "Rect"),
                                     std::regex("-?\\d{3,} -?\\d{3,} -?\\d{3,} -?\\d{3,}")));
    }
    EXPECT_EQ(profile.GetString("1", "Rect"), "0020 0030 0420 0330");

    Restart();
    const std::vector<CChildFrame*> charts = Frame().ChartFrames();
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[0]->Document().GetPathName(), folder.File("A.stk"));
    EXPECT_EQ(charts[1]->Document().GetPathName(), folder.File("B.stk"));
    EXPECT_EQ(charts[2]->Document().GetPathName(), folder.File("C.stk"));
    EXPECT_EQ(charts[0]->m_restoreIndex, 1);
    EXPECT_EQ(charts[0]->m_restoreRect, (crv::PlacementRect{20, 30, 420, 330}));
    EXPECT_EQ(charts[0]->geometry(), QRect(20, 30, 400, 300));
    EXPECT_FALSE(charts[1]->isMaximized());
    EXPECT_FALSE(charts[1]->isMinimized());
    EXPECT_TRUE(charts[2]->isMaximized()); // minimised from maximised comes back maximised

    // A chart opened afterwards is a new chart again.
    CChildFrame* fresh = Open("D.stk");
    EXPECT_EQ(fresh->m_restoreIndex, 0);
    EXPECT_TRUE(fresh->isMaximized());
}

TEST_F(ChildFrameTest, MissingChartFilesAreSkippedSilentlyAtTheNextStart)
{
    Open("A.stk");
    Open("B.stk");
    Frame().close();
    // Removed only after the exit has recorded both charts, so the next start finds an entry whose
    // file is gone.
    std::filesystem::remove(folder.File("A.stk"));
    Restart();
    ASSERT_EQ(Frame().ChartFrames().size(), 1u);
    EXPECT_EQ(Frame().ChartFrames()[0]->Document().GetPathName(), folder.File("B.stk"));
    // A missing file is passed over without a message here. A file that is there but holds no
    // prices is reported instead, as MainFrameTest checks.
    EXPECT_TRUE(session->prompt.shown.empty());
}

TEST_F(ChildFrameTest, ClosingChartsWhileRunningRecordsNothing)
{
    Open("A.stk");
    Open("B.stk");
    const std::size_t entries = profile.Size();
    Frame().ActiveChartFrame()->close();
    ProcessEvents();
    EXPECT_EQ(profile.Size(), entries);
    EXPECT_FALSE(profile.Contains("1", "path"));
    Frame().OnCommand(cmd::CloseAll);
    ProcessEvents();
    EXPECT_EQ(profile.Size(), entries);

    Frame().close();
    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 0);
}

TEST_F(ChildFrameTest, RelayoutReopensEveryChartWithTheNewPanes)
{
    Open("A.stk");
    Open("B.stk");
    // Chart B's own choices, made with its commands.
    Frame().OnCommand(cmd::PriceCandlestick);
    Frame().OnCommand(cmd::ThreeMonths);
    Frame().OnCommand(cmd::LogScale);
    // The main window as the user has it now, not as the last exit left it.
    Frame().showNormal();
    Frame().setGeometry(QRect(60, 70, 800, 600));
    Frame().statusBar()->hide();
    ProcessEvents();

    Frame().Settings().m_indicators = {crv::kIndicatorRsi, crv::kIndicatorMacd, 0, 0, 0, 0};
    Frame().RelayoutCharts();
    ProcessEvents();
    const std::vector<CChildFrame*> charts = Frame().ChartFrames();
    ASSERT_EQ(charts.size(), 2u);
    for (CChildFrame* chart : charts)
        EXPECT_EQ(PaneClasses(*chart), (std::vector<std::string>{"CPriceView", "CRsiView", "CMacdView"}));
    EXPECT_EQ(charts[0]->Document().GetPathName(), folder.File("A.stk"));
    EXPECT_EQ(charts[0]->Document().m_priceType, crv::kPriceHighLowClose);
    EXPECT_EQ(charts[1]->Document().m_priceType, crv::kPriceCandlestick);
    EXPECT_EQ(charts[1]->Document().m_daysShown, 63);
    EXPECT_EQ(charts[0]->Document().m_logScale, 0);
    EXPECT_EQ(charts[1]->Document().m_logScale, 1);
    EXPECT_FALSE(Frame().isMaximized());
    EXPECT_EQ(Frame().geometry(), QRect(60, 70, 800, 600));
    EXPECT_TRUE(Frame().statusBar()->isHidden());
    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 2);
    EXPECT_EQ(Frame().Reopening().m_relayoutPending, 0);
    EXPECT_EQ(profile.GetInt("indicators", "ind1", -1), crv::kIndicatorRsi);
}

TEST_F(ChildFrameTest, PrintingToPdfGivesOnePageAndRestoresTheScreenLayout)
{
    Frame().Settings().m_indicators = {crv::kIndicatorMacd, crv::kIndicatorRsi, crv::kIndicatorVolume, 0, 0, 0};
    CChildFrame* chart = Open("IBM.stk");
    chart->SetActivePane(2); // printing from an indicator pane prints the whole chart
    auto* price = qobject_cast<CChartView*>(chart->Panes()[0]);
    const CGraphLabel titleBefore = price->GraphWindow().Graph().Title();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = folder.File("chart.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(crv::PrintChart(*chart, printer));

    const std::string bytes = ReadFileBytes(pdf);
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()), 1);
    EXPECT_GT(bytes.size(), 4000u);

    const CGraphLabel& titleAfter = price->GraphWindow().Graph().Title();
    EXPECT_EQ(titleAfter.m_left, titleBefore.m_left);
    EXPECT_EQ(titleAfter.m_top, titleBefore.m_top);
    if (const char* keep = std::getenv("CRV_KEEP_PRINT"))
        std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ChildFrameTest, ContextMenuOfThePricePaneIsMenu151)
{
    Open("IBM.stk");
    std::unique_ptr<QMenu> menu(Frame().CreatePriceContextMenu(nullptr));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"&Line", "&Hi-Lo_Close", "&Open-Hi-Lo-Close", "Candlestick", "-", "S&MA", "&EMA",
                                  "&Bollinger Bands", "&Compare to", "-", "3 Months", "6 Months", "1 Year", "2 Years",
                                  "-", "Crosshair..."}));
    // Its items run the same commands.
    menu->actions()[3]->trigger();
    EXPECT_EQ(Frame().ActiveChartFrame()->Document().m_priceType, crv::kPriceCandlestick);
}

TEST_F(ChildFrameTest, CrosshairOnShowsOneDataBoxForAllCharts)
{
    Open("A.stk");
    Open("B.stk");
    Frame().Action(cmd::Crosshair)->trigger();
    ASSERT_NE(g_dataBox.Window(), nullptr);
    for (CChildFrame* chart : Frame().ChartFrames())
        EXPECT_TRUE(qobject_cast<CChartView*>(chart->Panes()[0])->GraphWindow().Graph().IsCrosshairEnabled());
    Frame().Action(cmd::Crosshair)->trigger();
    EXPECT_EQ(g_dataBox.Window(), nullptr);
}

TEST_F(ChildFrameTest, AMissingCompareFileIsToldOncePerChartNotOnEveryRebuild)
{
    Frame().Settings().m_showCompare = 1;
    Frame().Settings().m_compareTicker = "NOFILEQQ"; // no NOFILEQQ.stk in the current folder
    const auto told = [this] {
        std::size_t count = 0;
        for (const auto& shown : session->prompt.shown)
            count += shown.rfind("No data for comparison ticker NOFILEQQ.", 0) == 0 ? 1 : 0;
        return count;
    };
    Open("A.stk");
    Open("B.stk");
    EXPECT_EQ(told(), 2u); // one for each chart

    // Rebuilds of every chart, and of this one.
    Frame().OnCommand(cmd::Crosshair);
    Frame().OnCommand(cmd::Crosshair);
    Frame().OnCommand(cmd::Sma);
    Frame().OnCommand(cmd::Sma);
    Frame().OnCommand(cmd::OneYear);
    EXPECT_EQ(told(), 2u);

    // Compare to, asked for again, tells again.
    Frame().OnCommand(cmd::CompareTo);
    EXPECT_EQ(told(), 3u);
}

namespace {

// The plot of a pane in logical units, bottom and top (y grows upwards): upright when top > bottom.
std::pair<int, int> PlotSpan(QWidget* pane)
{
    // The value axis runs the full height of the plot, so its two ends give the span. The pane
    // must be a CChartView, as the cast is not checked.
    const CGraphSegment& axis = qobject_cast<CChartView*>(pane)->GraphWindow().Graph().ValueAxis().AxisLine();
    return {axis.m_y1, axis.m_y2};
}

// Every pane at least as tall as its minimum, every plot upright and at least 9 pixels
// tall, and the panes reachable: the chart scrolls when the window cannot hold them.
void ExpectUsablePanes(CChildFrame& chart, const std::string& where)
{
    const std::vector<QWidget*>& panes = chart.Panes();
    int needed = 0;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        QWidget* pane = panes[i];
        const int minimum = i == 0 ? crv::kPricePaneMinHeight : crv::kIndicatorPaneMinHeight;
        EXPECT_GE(pane->height(), minimum) << where << " pane " << i;
        const auto [bottom, top] = PlotSpan(pane);
        EXPECT_GE(top - bottom, 9 * 100 / pane->logicalDpiY())
            << where << " pane " << i << " plot " << bottom << ".." << top;
        needed += pane->height();
    }
    auto* scroll = chart.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr) << where;
    const int shown = scroll->viewport()->height();
    if (needed > shown) {
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << where;
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << where;
    }
}

// Saves a picture only when the variable names a folder. The result of the save is not looked at,
// so a folder that cannot be written does not fail a test.
void KeepPicture(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("CRV_KEEP_SHOTS"))
        widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

TEST_F(ChildFrameTest, SmallAndTiledChartsKeepTheirPanesUprightAndScrollToTheRest)
{
    Frame().showNormal();
    Frame().setGeometry(0, 0, 1000, 700);
    const struct {
        const char* name;
        std::array<int, crv::kIndicatorPaneCount> panes;
    } charts[] = {
        {"A.stk", {crv::kIndicatorVolume, 0, 0, 0, 0, 0}},
        {"B.stk", {crv::kIndicatorMacd, crv::kIndicatorRsi, crv::kIndicatorVolume, 0, 0, 0}},
        {"C.stk",
         {crv::kIndicatorMacd, crv::kIndicatorMacdHistogram, crv::kIndicatorMomentum, crv::kIndicatorRsi,
          crv::kIndicatorStochastic, crv::kIndicatorVolume}},
        {"D.stk", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : charts) {
        Frame().Settings().m_indicators = c.panes;
        Open(c.name);
    }
    Frame().OnCommand(cmd::WindowTile);
    ProcessEvents();
    for (CChildFrame* chart : Frame().ChartFrames())
        ExpectUsablePanes(*chart, "tiled " + chart->windowTitle().toStdString());
    KeepPicture(Frame(), "tiled-1000x700.png");

    Frame().setGeometry(0, 0, 700, 480);
    Frame().OnCommand(cmd::WindowTile);
    ProcessEvents();
    for (CChildFrame* chart : Frame().ChartFrames())
        ExpectUsablePanes(*chart, "small tiles " + chart->windowTitle().toStdString());
    KeepPicture(Frame(), "tiled-700x480.png");

    const struct {
        int chart;
        QSize size;
        const char* picture;
    } sizes[] = {
        {0, {400, 300}, "A-400x300.png"}, {1, {400, 300}, "B-400x300.png"}, {2, {400, 300}, "C-400x300.png"},
        {3, {400, 300}, "D-400x300.png"}, {2, {300, 160}, "C-300x160.png"}, {3, {200, 120}, "D-200x120.png"},
    };
    for (const auto& s : sizes) {
        CChildFrame* chart = Frame().ChartFrames()[static_cast<std::size_t>(s.chart)];
        chart->showNormal();
        chart->resize(s.size);
        ProcessEvents();
        ExpectUsablePanes(*chart, std::string(s.picture));
        KeepPicture(*chart, s.picture);
    }
}

TEST_F(ChildFrameTest, PrintPreviewOfADarkChartIsDarkAroundAWhitePage)
{
    Frame().Settings().m_darkPalette = 1;
    CChildFrame* chart = Open("IBM.stk");
    ASSERT_NE(chart, nullptr);
    QPrinter printer(QPrinter::ScreenResolution);
    QImage shot;
    bool darkDialog = false;
    // The preview runs modally: look at it once it is up, then close it.
    QTimer::singleShot(200, [&] {
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr)
            return;
        preview->resize(900, 700);
        ProcessEvents();
        darkDialog = preview->palette().color(QPalette::Window).lightness() < 60;
        shot = preview->grab().toImage();
        preview->reject();
    });
    crv::PreviewChart(*chart, printer, &Frame());
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(darkDialog);
    if (const char* folder = std::getenv("CRV_PREVIEW_PNG"))
        shot.save(QString::fromLocal8Bit(folder));
    // The page: the most common light colour is white, and it covers a good part of the shot.
    int white = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            white += shot.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    const int samples = (shot.height() / 4) * (shot.width() / 4);
    EXPECT_GT(white, samples / 10);
    // and around it the preview is dark (left of the page, below the toolbar)
    EXPECT_LT(shot.pixelColor(10, shot.height() / 2).lightness(), 60);
    // and the chart on screen keeps its dark look after printing
    auto* price = qobject_cast<CPriceView*>(chart->Panes().front());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GraphWindow().Graph().Look(), crv::ChartLook::Make(true, false));
}

TEST_F(ChildFrameTest, DarkPaletteDarkensTheBarsBetweenThePanes)
{
    CChildFrame* chart = Open("IBM.stk");
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->Splitter(), nullptr);
    const QColor light = chart->Splitter()->palette().color(QPalette::Window);
    EXPECT_GT(light.lightness(), 100);
    // Preferences turn the dark palette on: the chart's update carries it to the frame.
    Frame().Settings().m_darkPalette = 1;
    chart->Document().UpdateAllViews();
    EXPECT_LT(chart->Splitter()->palette().color(QPalette::Window).lightness(), 60);
    Frame().Settings().m_darkPalette = 0;
    chart->Document().UpdateAllViews();
    EXPECT_EQ(chart->Splitter()->palette().color(QPalette::Window), light);
}
