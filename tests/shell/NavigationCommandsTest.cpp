#include "ShellTestSupport.h"

#include "graph/GraphWnd.h"
#include "resources/CommandIds.h"
#include "shell/ChildFrame.h"
#include "shell/DateRangeDlg.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "views/ChartView.h"

#include <QAction>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace cmd = crv::cmd;
using crv::BarPeriod;
using crv::BarRange;
using crv::ChartWindow;

namespace {

class NavigationCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session->Start()); }
    void TearDown() override
    {
        session.reset();
        ProcessEvents();
    }

    CMainFrame& Frame() { return *session->app.MainFrame(); }
    // 300 weekdays ending on Monday 7 March 2005, with a volume pane.
    CChildFrame* Open(const std::string& name)
    {
        session->app.OpenDocumentFile(QString::fromStdString(folder.Write(name, MakeStkText(300))));
        return Frame().ActiveChartFrame();
    }
    void Restart()
    {
        session = std::make_unique<ShellSession>(profile);
        ASSERT_TRUE(session->Start());
    }
    static CGraphWnd& GraphOf(QWidget* pane) { return static_cast<CChartView*>(pane)->GraphWindow(); }
    static void Key(QWidget* pane, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
    }
    // The state of the navigation commands' menu items now.
    std::pair<bool, bool> Item(int command)
    {
        Frame().UpdateCommandUI();
        const QAction* action = Frame().Action(command);
        return {action->isEnabled(), action->isChecked()};
    }

    TempDir folder;
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session = std::make_unique<ShellSession>(profile);
};

// Runs `act` on the Date Range dialog as soon as it is up.
void WhenDateRangeIsUp(std::function<void(crv::DateRangeDlg&)> act, bool* seen)
{
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<crv::DateRangeDlg*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog != nullptr)
            act(*dialog);
    });
}

QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

TEST_F(NavigationCommandsTest, ChartsMenuHoldsDateRangeAndPeriodGreyedWithoutAChart)
{
    const QMenu* charts = nullptr;
    for (QAction* action : Frame().menuBar()->actions())
        if (action->text() == QStringLiteral("&Charts"))
            charts = action->menu();
    ASSERT_NE(charts, nullptr);
    const QStringList texts = MenuTexts(charts);
    EXPECT_TRUE(texts.contains(QStringLiteral("Date &Range..."))) << texts.join('|').toStdString();
    const QMenu* period = nullptr;
    for (QAction* action : charts->actions())
        if (action->text() == QStringLiteral("Pe&riod"))
            period = action->menu();
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(MenuTexts(period), (QStringList{"&Daily", "&Weekly", "&Monthly"}));

    for (const int command : {cmd::DateRange, cmd::PeriodDaily, cmd::PeriodWeekly, cmd::PeriodMonthly})
        EXPECT_EQ(Item(command), std::make_pair(false, false)) << command;
    // Greyed means doing nothing too.
    Frame().OnCommand(cmd::PeriodWeekly);
    EXPECT_TRUE(Frame().ChartFrames().empty());
}

TEST_F(NavigationCommandsTest, PeriodIsCheckedForTheChartInFrontAndChangesOnlyIt)
{
    CChildFrame* a = Open("A.stk");
    EXPECT_EQ(Item(cmd::PeriodDaily), std::make_pair(true, true));
    EXPECT_EQ(Item(cmd::PeriodWeekly), std::make_pair(true, false));
    EXPECT_EQ(Item(cmd::DateRange), std::make_pair(true, false));

    Frame().OnCommand(cmd::PeriodWeekly);
    EXPECT_EQ(a->Document().m_period, BarPeriod::Weekly);
    EXPECT_EQ(Item(cmd::PeriodWeekly), std::make_pair(true, true));
    EXPECT_EQ(Item(cmd::PeriodDaily), std::make_pair(true, false));
    // The weeks of the year shown, in every pane: from the week of Friday 19 March 2004
    // to the week of Monday 7 March 2005, 52 bars.
    for (QWidget* pane : a->Panes())
        EXPECT_EQ(GraphOf(pane).Graph().GetPositionCount(), 52);

    CChildFrame* b = Open("B.stk");
    EXPECT_EQ(Item(cmd::PeriodDaily), std::make_pair(true, true));
    Frame().OnCommand(cmd::PeriodMonthly);
    EXPECT_EQ(b->Document().m_period, BarPeriod::Monthly);
    EXPECT_EQ(a->Document().m_period, BarPeriod::Weekly);
    Frame().MdiArea()->setActiveSubWindow(a);
    EXPECT_EQ(Item(cmd::PeriodWeekly), std::make_pair(true, true));
    EXPECT_EQ(Item(cmd::PeriodMonthly), std::make_pair(true, false));
}

TEST_F(NavigationCommandsTest, DateRangeSetsTheFirstAndLastDateExactly)
{
    CChildFrame* chart = Open("A.stk");
    bool seen = false;
    WhenDateRangeIsUp(
        [](crv::DateRangeDlg& dialog) {
            // Proposed: the 252 days shown, within the history of 300 weekdays.
            EXPECT_EQ(dialog.FirstEdit()->date(), QDate(2004, 3, 19));
            EXPECT_EQ(dialog.LastEdit()->date(), QDate(2005, 3, 7));
            EXPECT_EQ(dialog.FirstEdit()->minimumDate(), QDate(2004, 1, 13));
            dialog.FirstEdit()->setDate(QDate(2004, 6, 1));
            dialog.LastEdit()->setDate(QDate(2004, 6, 30));
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        },
        &seen);
    Frame().OnCommand(cmd::DateRange);
    ASSERT_TRUE(seen);
    EXPECT_EQ(chart->Document().m_window, (ChartWindow{false, 20040601, 20040630}));
    // June 2004 has 22 weekdays; every pane shows them, the newest being 30 June.
    for (QWidget* pane : chart->Panes())
        EXPECT_EQ(GraphOf(pane).Graph().GetPositionCount(), 22);
    EXPECT_EQ(chart->Document().Bars().Shown().m_records.front().m_day, 30);

    // Cancel changes nothing.
    WhenDateRangeIsUp([](crv::DateRangeDlg& dialog) { dialog.reject(); }, &seen);
    Frame().OnCommand(cmd::DateRange);
    EXPECT_EQ(chart->Document().m_window, (ChartWindow{false, 20040601, 20040630}));
}

TEST_F(NavigationCommandsTest, DateRangeOverAWeekendSaysThereIsNoTradingDay)
{
    Open("A.stk");
    bool seen = false;
    bool stayedOpen = false;
    WhenDateRangeIsUp(
        [&stayedOpen](crv::DateRangeDlg& dialog) {
            dialog.FirstEdit()->setDate(QDate(2004, 6, 5)); // Saturday
            dialog.LastEdit()->setDate(QDate(2004, 6, 6));  // Sunday
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            stayedOpen = dialog.isVisible();
            dialog.reject();
        },
        &seen);
    Frame().OnCommand(cmd::DateRange);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(session->prompt.shown.size(), 1u);
    EXPECT_EQ(session->prompt.shown[0], "There is no trading day between these dates.");
    EXPECT_TRUE(Frame().ActiveChartFrame()->Document().m_window.m_span);
}

TEST_F(NavigationCommandsTest, AllPanesOfAChartWindowMoveTogether)
{
    CChildFrame* chart = Open("A.stk");
    ASSERT_EQ(chart->Panes().size(), 2u); // price and volume
    Key(chart->Panes()[1], Qt::Key_Home);
    EXPECT_EQ(chart->Document().Bars().Range(), (BarRange{0, 251}));
    for (QWidget* pane : chart->Panes())
        EXPECT_EQ(GraphOf(pane).Graph().GetPositionCount(), 252);
    // The price pane's title names the newest day shown: 300 - 252 = 48 days before the end.
    EXPECT_EQ(chart->Document().Bars().Shown().m_records.size(), 252u);
    // A time span button brings the chart back to its span ending at the newest day.
    Frame().OnCommand(cmd::SixMonths);
    EXPECT_EQ(chart->Document().Bars().Range(), (BarRange{174, 299}));
}

TEST_F(NavigationCommandsTest, WindowAndPeriodOfEachChartComeBackAtTheNextStart)
{
    CChildFrame* a = Open("A.stk");
    Key(a->Panes()[0], Qt::Key_Home);
    Key(a->Panes()[0], Qt::Key_Plus); // 202 bars ending where the 252 ended
    const BarRange aRange = a->Document().Bars().Range();
    ASSERT_EQ(aRange, (BarRange{50, 251}));
    CChildFrame* b = Open("B.stk");
    Frame().OnCommand(cmd::PeriodWeekly);
    Key(b->Panes()[0], Qt::Key_Left); // ends a week before the newest
    const BarRange bRange = b->Document().Bars().Range();
    Open("C.stk"); // left as it opened
    Frame().close();

    EXPECT_EQ(profile.GetInt("1", "first", -1), 20040323);
    EXPECT_EQ(profile.GetInt("1", "last", -1), 20041229);
    EXPECT_EQ(profile.GetInt("1", "period", -1), 0);
    EXPECT_EQ(profile.GetInt("2", "period", -1), 1);
    EXPECT_EQ(profile.GetInt("3", "first", -1), 0); // the span
    EXPECT_EQ(profile.GetInt("3", "last", -1), 0);

    Restart();
    const std::vector<CChildFrame*> charts = Frame().ChartFrames();
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[0]->Document().Bars().Range(), aRange);
    EXPECT_EQ(charts[0]->Document().m_period, BarPeriod::Daily);
    EXPECT_EQ(GraphOf(charts[0]->Panes()[0]).Graph().GetPositionCount(), aRange.Count());
    EXPECT_EQ(charts[1]->Document().m_period, BarPeriod::Weekly);
    EXPECT_EQ(charts[1]->Document().Bars().Range(), bRange);
    EXPECT_TRUE(charts[2]->Document().m_window.m_span);
    EXPECT_EQ(charts[2]->Document().Bars().Range(), (BarRange{48, 299}));
}

TEST_F(NavigationCommandsTest, AProfileOfAnOlderVersionOpensItsChartsAsBefore)
{
    const std::string path = folder.Write("A.stk", MakeStkText(300));
    session.reset();
    profile.WriteInt("Window size", "total", 1);
    profile.WriteString("1", "path", path);
    profile.WriteString("1", "Rect", "0010 0010 0500 0400");
    Restart();
    ASSERT_EQ(Frame().ChartFrames().size(), 1u);
    const CNwDoc& doc = Frame().ChartFrames()[0]->Document();
    EXPECT_TRUE(doc.m_window.m_span);
    EXPECT_EQ(doc.m_period, BarPeriod::Daily);
    EXPECT_EQ(doc.Bars().Range(), (BarRange{48, 299}));
    EXPECT_EQ(GraphOf(Frame().ChartFrames()[0]->Panes()[0]).Graph().GetPositionCount(), 252);
}

TEST_F(NavigationCommandsTest, ChartsReopenedForNewDefaultPanesKeepTheirWindowAndPeriod)
{
    CChildFrame* chart = Open("A.stk");
    Frame().OnCommand(cmd::PeriodMonthly);
    Key(chart->Panes()[0], Qt::Key_Home);
    const BarRange range = chart->Document().Bars().Range();
    ASSERT_EQ(range.m_first, 0);
    Frame().Settings().m_indicators = {crv::kIndicatorRsi, crv::kIndicatorVolume, 0, 0, 0, 0};
    Frame().RelayoutCharts();
    ASSERT_EQ(Frame().ChartFrames().size(), 1u);
    CChildFrame* reopened = Frame().ChartFrames()[0];
    EXPECT_EQ(reopened->Panes().size(), 3u);
    EXPECT_EQ(reopened->Document().m_period, BarPeriod::Monthly);
    EXPECT_EQ(reopened->Document().Bars().Range(), range);
}
