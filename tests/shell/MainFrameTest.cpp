#include "ShellTestSupport.h"

#include "resources/CommandIds.h"
#include "shell/AboutDlg.h"
#include "shell/ChildFrame.h"
#include "shell/HelpBrowser.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/QuickChartDlg.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace cmd = crv::cmd;

namespace {

// Menus that do not apply at the moment stay in the bar but are hidden, so these are left out
// here.
QStringList MenuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            titles << action->text();
    return titles;
}

// The title must match in full, ampersand included. Hidden menus are found as well; null means
// that there is none of that name.
QMenu* MenuNamed(QMenuBar* bar, const QString& title)
{
    for (QAction* action : bar->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// Visible item texts of a menu; "-" for a separator.
QStringList ItemTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // A menu changes with the state of the program by hiding items, so the hidden ones must
        // not show up in the comparison.
        if (!action->isVisible())
            continue;
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

class MainFrameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        session.reset();
        ProcessEvents();
    }

    CMainFrame& Frame() { return *session->app.MainFrame(); }
    std::string Stk(const std::string& name, int days = 300, bool volume = true)
    {
        return folder.Write(name, MakeStkText(days, volume));
    }

    TempDir folder;
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session = std::make_unique<ShellSession>(profile);
};

} // namespace

TEST_F(MainFrameTest, FirstStartIsMaximisedOverTheDefaultRectangleWithBarsAndNoChart)
{
    ASSERT_TRUE(session->Start());
    CMainFrame& frame = Frame();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(frame.normalGeometry(), QRect(10, 10, 490, 390));
    EXPECT_TRUE(frame.ToolBar()->isVisible());
    EXPECT_TRUE(frame.statusBar()->isVisible());
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(MenuTitles(frame.menuBar()), (QStringList{"&File", "&View", "&Charts", "W&atch", "&Help"}));
    EXPECT_EQ(ItemTexts(MenuNamed(frame.menuBar(), "&File")),
              (QStringList{"&New Chart\tCtrl+N", "&Open Chart...\tCtrl+O", "&Import...", "-", "P&rint Setup...", "-",
                           "Recent File", "-", "E&xit"}));
    // Date Range and Period stand greyed until a chart is open.
    EXPECT_EQ(ItemTexts(MenuNamed(frame.menuBar(), "&Charts")),
              (QStringList{"&Update All", "Date &Range...", "Pe&riod", "&Preferences..."}));
}

TEST_F(MainFrameTest, LibraryFailureShowsMessage104AndEndsTheStart)
{
    EXPECT_FALSE(session->app.InitInstance({}, [] { return false; }));
    ASSERT_EQ(session->prompt.shown.size(), 1u);
    EXPECT_EQ(session->prompt.shown[0], "Windows sockets initialization failed.");
    EXPECT_EQ(session->app.MainFrame(), nullptr);
}

TEST_F(MainFrameTest, QuoteServerTwoIsReadAsTheBasicServerAndSettingsAreSavedAtExit)
{
    profile.WriteInt("period", "RSI", 21);
    profile.WriteInt("Watch Lists", "server", 2);
    ASSERT_TRUE(session->Start());
    EXPECT_EQ(Frame().Settings().m_quoteServer, 0);
    EXPECT_EQ(Frame().Settings().m_rsiPeriod, 21);
    Frame().Settings().m_rsiPeriod = 9;
    Frame().close();
    EXPECT_EQ(profile.GetInt("period", "RSI", 0), 9);
    EXPECT_EQ(profile.GetInt("Watch Lists", "server", -1), 0);
}

TEST_F(MainFrameTest, PlacementAndBarsAreRecordedAtExitAndRestoredAtTheNextStart)
{
    ASSERT_TRUE(session->Start());
    Frame().showNormal();
    Frame().setGeometry(QRect(40, 50, 700, 500));
    Frame().ToolBar()->hide();
    Frame().close();
    EXPECT_EQ(profile.GetString("Window size", "Rect"), "0040 0050 0740 0550");
    EXPECT_EQ(profile.GetInt("Window size", "icon", -1), 0);
    EXPECT_EQ(profile.GetInt("Window size", "max", -1), 0);
    EXPECT_EQ(profile.GetInt("Window size", "tool", -1), 0);
    EXPECT_EQ(profile.GetInt("Window size", "status", -1), 1);
    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 0);

    session = std::make_unique<ShellSession>(profile);
    ASSERT_TRUE(session->Start());
    EXPECT_FALSE(Frame().isMaximized());
    EXPECT_EQ(Frame().geometry(), QRect(40, 50, 700, 500));
    EXPECT_FALSE(Frame().ToolBar()->isVisible());
    EXPECT_FALSE(Frame().Action(cmd::ViewToolbar)->isChecked());
    EXPECT_TRUE(Frame().Action(cmd::ViewStatusBar)->isChecked());
}

TEST_F(MainFrameTest, OpeningTheSameFileTwiceActivatesTheFirstChart)
{
    ASSERT_TRUE(session->Start());
    const QString ibm = QString::fromStdString(Stk("IBM.stk"));
    const QString msft = QString::fromStdString(Stk("MSFT.stk"));
    CNwDoc* first = session->app.OpenDocumentFile(ibm);
    ASSERT_NE(first, nullptr);
    // Makes MSFT both the active chart and the first recent entry, so IBM has to be brought up
    // again by the calls that follow.
    session->app.OpenDocumentFile(msft);
    EXPECT_EQ(Frame().ActiveChartFrame()->windowTitle(), QStringLiteral("MSFT.stk"));

    // Through the recent-file list (IBM is the second entry) and through another spelling of the path.
    session->app.OpenRecentFile(1);
    // The "/./" makes the text of the path differ while the file stays the same. Getting the same
    // document back shows that paths are compared after being normalised.
    EXPECT_EQ(session->app.OpenDocumentFile(QString::fromStdString(folder.Path().string() + "/./IBM.stk")), first);
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(&Frame().ActiveChartFrame()->Document(), first);
    // The chart's name stands in brackets in the main title because the chart is maximised.
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Corvane - [IBM.stk]"));
}

TEST_F(MainFrameTest, ThreeFilesFromOpenChartOpenThreeChartsAndLandOnTheRecentFileList)
{
    ASSERT_TRUE(session->Start());
    const QStringList paths = {QString::fromStdString(Stk("A.stk")), QString::fromStdString(Stk("B.stk")),
                               QString::fromStdString(Stk("C.stk"))};
    session->app.OpenFiles(paths);
    EXPECT_EQ(Frame().ChartFrames().size(), 3u);
    EXPECT_EQ(session->Docs().Documents().size(), 3u);
    const auto& recent = session->app.RecentFiles().Entries();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0], folder.File("C.stk"));
    EXPECT_EQ(recent[2], folder.File("A.stk"));
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), folder.File("C.stk"));
    QStringList recentItems;
    for (QAction* action : MenuNamed(Frame().menuBar(), "&File")->actions())
        if (action->data().toInt() >= cmd::FileMruFirst && action->data().toInt() < cmd::FileMruFirst + 4)
            recentItems << action->text();
    EXPECT_EQ(recentItems.size(), 3);
    EXPECT_TRUE(recentItems[0].startsWith("&1 ") && recentItems[0].endsWith("C.stk")) << recentItems[0].toStdString();
}

TEST_F(MainFrameTest, MissingFileIsReportedAndLeavesTheRecentFileList)
{
    ASSERT_TRUE(session->Start());
    const std::string path = Stk("GONE.stk");
    session->app.OpenDocumentFile(QString::fromStdString(path));
    session->Docs().CloseAll();
    ProcessEvents();
    std::remove(path.c_str());
    session->app.OpenRecentFile(0);
    ASSERT_EQ(session->prompt.shown.size(), 1u);
    EXPECT_NE(session->prompt.shown[0].find("GONE.stk"), std::string::npos);
    EXPECT_TRUE(session->app.RecentFiles().Entries().empty());
    EXPECT_TRUE(Frame().ChartFrames().empty());
}

// A file without one day that a chart could show opens nothing, whichever way it is
// opened, and the message names it.
TEST_F(MainFrameTest, AFileWithoutReadablePricesOpensNothingAndSaysWhich)
{
    const struct {
        const char* name;
        const char* bytes;
    } files[] = {
        {"empty", ""},
        {"header only", "Date,Open,High,Low,Close,Volume,Adj. Close*\n"},
        {"every line rejected", "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-04-05,1,2,0.5,1.5,100,1.5\nhello\n"},
        // The chart reads no line of a file whose header names no Close.
        {"no Close column", "Date,Open,High,Low\n1-Apr-05,1.00,2.00,0.50,9\n"},
    };
    enum class Way { OpenChart, Drop, CommandLine, RecentFile, Reopened };
    const struct {
        const char* name;
        Way way;
    } ways[] = {
        {"Open Chart", Way::OpenChart},          {"dropped", Way::Drop},
        {"command line", Way::CommandLine},      {"recent file", Way::RecentFile},
        {"reopened at start-up", Way::Reopened},
    };
    for (const auto& file : files) {
        const std::string path = folder.Write("BAD.stk", file.bytes);
        const QString qpath = QString::fromStdString(path);
        const std::string expected = QDir::toNativeSeparators(QFileInfo(qpath).canonicalFilePath()).toStdString() +
                                     "\nThis file holds no price data Corvane can read.";
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(file.name) + ", " + way.name);
            crv::MemoryProfile fresh;
            if (way.way == Way::RecentFile)
                fresh.WriteString("Recent File List", "File1", path);
            if (way.way == Way::Reopened) {
                fresh.WriteInt("Window size", "total", 1);
                fresh.WriteString("1", "path", path);
            }
            session = std::make_unique<ShellSession>(fresh);
            const bool started = session->Start(way.way == Way::CommandLine ? QStringList{qpath} : QStringList{});
            // A file on the command line that cannot be opened ends the start.
            EXPECT_EQ(started, way.way != Way::CommandLine);
            switch (way.way) {
            case Way::OpenChart:
                session->app.OpenFiles({qpath});
                break;
            case Way::Drop:
                Frame().OnDropFiles({QUrl::fromLocalFile(qpath)});
                break;
            case Way::RecentFile:
                session->app.OpenRecentFile(0);
                break;
            case Way::CommandLine:
            case Way::Reopened:
                break;
            }
            EXPECT_TRUE(Frame().ChartFrames().empty());
            EXPECT_TRUE(session->Docs().Documents().empty());
            EXPECT_TRUE(session->app.RecentFiles().Entries().empty());
            EXPECT_EQ(session->prompt.shown.size(), 1u);
            if (!session->prompt.shown.empty()) {
                EXPECT_EQ(session->prompt.shown[0], expected);
            }
            // The program goes before its profile.
            session.reset();
            ProcessEvents();
        }
    }
}

TEST_F(MainFrameTest, MenusFollowWhetherAChartIsOpen)
{
    ASSERT_TRUE(session->Start());
    session->app.OpenDocumentFile(QString::fromStdString(Stk("IBM.stk")));
    QMenuBar* bar = Frame().menuBar();
    EXPECT_EQ(MenuTitles(bar), (QStringList{"&File", "&View", "&Charts", "W&atch", "&Window", "&Help"}));
    const QStringList file = ItemTexts(MenuNamed(bar, "&File"));
    EXPECT_EQ(file.mid(0, 7), (QStringList{"&New Chart\tCtrl+N", "&Open Chart...\tCtrl+O", "&Import...", "&Close Chart",
                                           "-", "&Print...\tCtrl+P", "Print Pre&view"}));
    EXPECT_EQ(ItemTexts(MenuNamed(bar, "&Charts")),
              (QStringList{"&Update All", "Price &Chart Options", "Date &Range...", "Pe&riod", "&Log Scale",
                           "&Preferences...", "&Export..."}));
    EXPECT_EQ(ItemTexts(MenuNamed(bar, "&Window")),
              (QStringList{"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "Cl&ose", "Close Al&l"}));
    EXPECT_TRUE(Frame().Action(cmd::FilePrint)->isEnabled());

    Frame().OnCommand(cmd::CloseAll);
    ProcessEvents();
    EXPECT_EQ(MenuTitles(bar), (QStringList{"&File", "&View", "&Charts", "W&atch", "&Help"}));
    EXPECT_FALSE(Frame().Action(cmd::FilePrint)->isEnabled());
    EXPECT_TRUE(session->Docs().Documents().empty());
}

TEST_F(MainFrameTest, ToolbarHoldsTheButtonsWithTheirTooltipsAndPrompts)
{
    ASSERT_TRUE(session->Start());
    QStringList tips;
    // Turns the toolbar into a list of tooltips with "|" for a separator, so one comparison covers
    // the order, the texts and the grouping.
    for (QAction* action : Frame().ToolBar()->actions()) {
        if (action->isSeparator()) {
            tips << "|";
            continue;
        }
        EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->toolTip().toStdString();
        tips << action->toolTip();
    }
    EXPECT_EQ(tips, (QStringList{"New Chart",
                                 "Open Chart",
                                 "Print",
                                 "|",
                                 "Update Watch Lists",
                                 "New Watch List",
                                 "Delete Watch List",
                                 "Rename Watch List",
                                 "|",
                                 "Update All Charts",
                                 "Preferences",
                                 "|",
                                 "3 Months",
                                 "6 Months",
                                 "1 Year",
                                 "2 Years",
                                 "|",
                                 "Line",
                                 "Hi-Lo-Close",
                                 "Open-Hi-Lo-Close",
                                 "Candlestick",
                                 "|",
                                 "SMA",
                                 "EMA",
                                 "Bollinger Bands",
                                 "Compare to",
                                 "|",
                                 "Crosshair"}));
    EXPECT_EQ(Frame().Action(cmd::UpdateAll)->statusTip(), QStringLiteral("Update all data, charts"));
    // The icons are drawn at the size asked for, and in grey when disabled.
    const QIcon icon = Frame().Action(cmd::PriceCandlestick)->icon();
    // A pixel counts as drawn when it is not fully transparent. Out of 32 x 32 = 1024 there must
    // be more than 40, so the icon is not empty, and fewer than all, so it does not fill its whole
    // square.
    const QImage big = icon.pixmap(QSize(32, 32)).toImage();
    ASSERT_EQ(big.size(), QSize(32, 32));
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            drawn += qAlpha(big.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(drawn, 40);
    EXPECT_LT(drawn, 32 * 32);
    // The disabled picture only has to differ from the normal one; its actual colour is not
    // checked.
    EXPECT_NE(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage(), big);
}

TEST_F(MainFrameTest, AcceleratorsOfTable128)
{
    ASSERT_TRUE(session->Start());
    const struct {
        int command;
        // The whole list is compared, so the order counts: the first sequence is the one that
        // shortcut() returns and the menu shows.
        QList<QKeySequence> keys;
    } cases[] = {
        {cmd::NewChart, {QKeySequence("Ctrl+N")}},
        {cmd::FileOpen, {QKeySequence("Ctrl+O")}},
        {cmd::FileSave, {QKeySequence("Ctrl+S")}},
        {cmd::FilePrint, {QKeySequence("Ctrl+P")}},
        {cmd::EditUndo, {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {cmd::EditCut, {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
        {cmd::EditCopy, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {cmd::EditPaste, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
        {cmd::NextPane, {QKeySequence("F6")}},
        {cmd::PrevPane, {QKeySequence("Shift+F6")}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(Frame().Action(c.command), nullptr) << c.command;
        EXPECT_EQ(Frame().Action(c.command)->shortcuts(), c.keys) << c.command;
    }
    // The class library's empty document is not offered.
    EXPECT_EQ(Frame().Action(cmd::FileNew), nullptr);
}

TEST_F(MainFrameTest, CtrlNAsksForNewChartsAndNewWindowShowsTheSameDocument)
{
    ASSERT_TRUE(session->Start());
    int asked = 0;
    Frame().Commands().SetHandler(cmd::NewChart, [&asked] { ++asked; });
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Frame().ChartFrames().empty()); // no window without data

    session->app.OpenDocumentFile(QString::fromStdString(Stk("IBM.stk")));
    CNwDoc& ibm = Frame().ActiveChartFrame()->Document();
    Frame().OnCommand(cmd::WindowNew);
    const std::vector<CChildFrame*> frames = session->Docs().WindowsOf(ibm);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->windowTitle(), QStringLiteral("IBM.stk:1"));
    EXPECT_EQ(frames[1]->windowTitle(), QStringLiteral("IBM.stk:2"));

    frames[1]->close();
    ProcessEvents();
    EXPECT_EQ(session->Docs().WindowsOf(ibm).size(), 1u);
    EXPECT_EQ(frames[0]->windowTitle(), QStringLiteral("IBM.stk"));
    // The closed window's panes no longer listen to the document.
    ibm.UpdateAllViews();
    EXPECT_EQ(session->Docs().Documents().size(), 1u);
}

TEST_F(MainFrameTest, PrintButtonIsGreyedNotHiddenWhileNoChartIsOpen)
{
    ASSERT_TRUE(session->Start());
    QToolBar* bar = Frame().ToolBar();
    QAction* print = nullptr;
    for (QAction* action : bar->actions())
        if (action->data().toInt() == cmd::FilePrint)
            print = action;
    ASSERT_NE(print, nullptr);
    // The first button after Print in the bar. If Print were hidden instead of greyed, this one
    // would move to the left, so its position gives the change away.
    QWidget* after = bar->widgetForAction(Frame().Action(cmd::UpdateWatchLists));
    // Positions are final only after the layout has run, which happens in the event loop.
    ProcessEvents();
    const QPoint place = after->pos();
    EXPECT_FALSE(bar->widgetForAction(print)->isHidden());
    EXPECT_FALSE(print->isEnabled());

    session->app.OpenDocumentFile(QString::fromStdString(Stk("IBM.stk")));
    ProcessEvents();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(after->pos(), place); // the buttons after it stay where they were

    Frame().OnCommand(cmd::CloseAll);
    ProcessEvents();
    EXPECT_FALSE(bar->widgetForAction(print)->isHidden());
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(after->pos(), place);
}

TEST_F(MainFrameTest, MinimisedFromMaximisedComesBackMaximised)
{
    const struct {
        int max;
        bool maximisedWhenRestored;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        profile.WriteString("Window size", "Rect", "0040 0050 0740 0550");
        profile.WriteInt("Window size", "icon", 1);
        profile.WriteInt("Window size", "max", c.max);
        session = std::make_unique<ShellSession>(profile);
        ASSERT_TRUE(session->Start());
        EXPECT_TRUE(Frame().isMinimized()) << c.max;
        // The user brings the window back.
        Frame().setWindowState(Frame().windowState() & ~Qt::WindowMinimized);
        EXPECT_EQ(Frame().isMaximized(), c.maximisedWhenRestored) << c.max;
        EXPECT_EQ(Frame().normalGeometry(), QRect(40, 50, 700, 500)) << c.max;
    }
}

TEST_F(MainFrameTest, SaveLeavesTheFileByteIdentical)
{
    ASSERT_TRUE(session->Start());
    const std::string path = Stk("IBM.stk");
    const std::string before = ReadFileBytes(path);
    // The time is compared as well as the bytes, since writing the same contents again would leave
    // the bytes equal but change the time.
    const auto writtenBefore = std::filesystem::last_write_time(path);
    session->app.OpenDocumentFile(QString::fromStdString(path));
    ASSERT_EQ(Frame().Action(cmd::FileSave)->shortcut(), QKeySequence("Ctrl+S"));
    Frame().Action(cmd::FileSave)->trigger();
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), writtenBefore);
    // Counts the entries of the folder: one, the price file itself, so saving left no backup or
    // temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator{}),
              1);
}

TEST_F(MainFrameTest, CrosshairFlipsTheSettingForEveryChartWithItsCheckMark)
{
    ASSERT_TRUE(session->Start());
    session->app.OpenDocumentFile(QString::fromStdString(Stk("A.stk")));
    session->app.OpenDocumentFile(QString::fromStdString(Stk("B.stk")));
    QAction* crosshair = Frame().Action(cmd::Crosshair);
    EXPECT_FALSE(crosshair->isChecked());
    crosshair->trigger();
    EXPECT_EQ(Frame().Settings().m_showData, 1);
    EXPECT_TRUE(crosshair->isChecked());
    for (CNwDoc* doc : session->Docs().Documents())
        EXPECT_EQ(doc->m_showData, 1);
    crosshair->trigger();
    EXPECT_EQ(Frame().Settings().m_showData, 0);
    EXPECT_FALSE(crosshair->isChecked());
    for (CNwDoc* doc : session->Docs().Documents())
        EXPECT_EQ(doc->m_showData, 0);
}

TEST_F(MainFrameTest, HelpCommandsOpenTheBookAtTheirTopics)
{
    ASSERT_TRUE(session->Start());
    const struct {
        int command;
        const char* page;
        const char* title;
    } cases[] = {
        {cmd::HelpOverview, "overview.html", "Overview"},
        {cmd::HelpGettingStarted, "getting-started.html", "Getting Started"},
        {cmd::HelpContents, "index.html", "Contents"},
    };
    for (const auto& c : cases) {
        Frame().OnCommand(c.command);
        QTextBrowser* browser = Frame().HelpWindow()->Browser();
        EXPECT_TRUE(Frame().HelpWindow()->isVisible());
        EXPECT_TRUE(browser->source().toString().endsWith(c.page)) << browser->source().toString().toStdString();
        EXPECT_EQ(browser->documentTitle(), QString::fromLatin1(c.title));
    }
    // Every link of the contents leads to a page of the book.
    const QString contents = Frame().HelpWindow()->Browser()->toHtml();
    for (const char* page : {"charts.html", "indicators.html", "watch-lists.html", "export.html", "import.html",
                             "preferences.html", "keyboard.html"}) {
        EXPECT_TRUE(contents.contains(QString::fromLatin1(page))) << page;
        Frame().HelpWindow()->ShowTopic(QString::fromLatin1(page));
        EXPECT_FALSE(Frame().HelpWindow()->Browser()->documentTitle().isEmpty()) << page;
    }
}

TEST_F(MainFrameTest, StatusBarIndicatorsFollowTheLockKeys)
{
    ASSERT_TRUE(session->Start());
    // The key events go to the native window and not to a widget, so they arrive before Qt has
    // chosen a focus widget for them.
    QWindow* window = Frame().windowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Frame().IndicatorLabel(0)->text(), QString());
    // Each press flips one indicator, so a press is enough and no release is sent. The labels
    // start empty: Caps Lock fills label 0 and Scroll Lock label 2, and label 1 must stay empty.
    // The second press of Caps Lock clears label 0 again.
    for (int key : {Qt::Key_CapsLock, Qt::Key_ScrollLock}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
    }
    EXPECT_EQ(Frame().IndicatorLabel(0)->text(), QStringLiteral("CAP"));
    EXPECT_EQ(Frame().IndicatorLabel(1)->text(), QString());
    EXPECT_EQ(Frame().IndicatorLabel(2)->text(), QStringLiteral("SCRL"));
    QKeyEvent caps(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    QApplication::sendEvent(window, &caps);
    EXPECT_EQ(Frame().IndicatorLabel(0)->text(), QString());
}

TEST_F(MainFrameTest, DroppedStkFilesOpenPriceFilesAreImportedAndOtherFilesAreRefused)
{
    ASSERT_TRUE(session->Start());
    const std::string stk = Stk("IBM.stk");
    const std::string text = folder.Write("notes.pdf", "hello");
    const std::string prices = folder.Write("msft.CSV", "Date,Close\n2024-03-11,5\n");
    QMimeData refused;
    refused.setUrls({QUrl::fromLocalFile(QString::fromStdString(text))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &refused, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(stk))});
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());

    QMimeData priceData;
    priceData.setUrls({QUrl::fromLocalFile(QString::fromStdString(prices))});
    QDragEnterEvent importable(QPoint(5, 5), Qt::CopyAction, &priceData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &importable);
    EXPECT_TRUE(importable.isAccepted());

    // The import itself (its preview) is the application's: here only the signal is seen.
    QObject::disconnect(&Frame(), &CMainFrame::importDropped, nullptr, nullptr);
    QSignalSpy imports(&Frame(), &CMainFrame::importDropped);
    Frame().OnDropFiles({QUrl::fromLocalFile(QString::fromStdString(text)),
                         QUrl::fromLocalFile(QString::fromStdString(stk)),
                         QUrl::fromLocalFile(QString::fromStdString(prices))});
    ASSERT_EQ(Frame().ChartFrames().size(), 1u);
    EXPECT_EQ(Frame().ChartFrames()[0]->windowTitle(), QStringLiteral("IBM.stk"));
    ASSERT_EQ(imports.size(), 1);
    EXPECT_EQ(imports[0][0].toString(), QString::fromStdString(prices));
}

TEST_F(MainFrameTest, FilesOnTheCommandLineOpenWithTheStoredSettings)
{
    profile.WriteInt("indicators", "ind1", 1); // MACD
    profile.WriteInt("price", "show data", 1);
    const std::string path = Stk("IBM.stk");
    const std::string second = Stk("MSFT.stk");
    // A chart of the last session is reopened below the ones the user named now.
    const std::string last = Stk("T.stk");
    profile.WriteInt("Window size", "total", 1);
    profile.WriteString("1", "path", last);
    ASSERT_TRUE(session->Start(
        {QStringLiteral("-style=fusion"), QString::fromStdString(path), QString::fromStdString(second)}));
    ASSERT_EQ(Frame().ChartFrames().size(), 3u);
    EXPECT_EQ(Frame().ChartFrames()[0]->windowTitle().toStdString(), "T.stk");
    EXPECT_EQ(Frame().ChartFrames()[1]->windowTitle().toStdString(), "IBM.stk");
    EXPECT_EQ(Frame().ChartFrames()[2]->windowTitle().toStdString(), "MSFT.stk");
    EXPECT_EQ(Frame().ActiveChartFrame(), Frame().ChartFrames()[2]);
    for (CChildFrame* chart : Frame().ChartFrames()) {
        SCOPED_TRACE(chart->windowTitle().toStdString());
        EXPECT_EQ(chart->Document().m_panes[0], crv::kIndicatorMacd);
        EXPECT_EQ(chart->Document().m_showData, 1);
    }
    EXPECT_TRUE(Frame().Action(cmd::Crosshair)->isChecked());

    // A file of the last session named again is brought up, not opened twice.
    session = std::make_unique<ShellSession>(profile);
    ASSERT_TRUE(session->Start({QString::fromStdString(last)}));
    ASSERT_EQ(Frame().ChartFrames().size(), 1u);
    EXPECT_EQ(Frame().ActiveChartFrame(), Frame().ChartFrames()[0]);

    // A missing file on the command line ends the start.
    session = std::make_unique<ShellSession>(profile);
    EXPECT_FALSE(session->Start({folder.File("NONE.stk").c_str()}));
}

TEST_F(MainFrameTest, QuickChartTakesAtMostFiftyCharactersAndAboutShowsTheVersion)
{
    CQuickChartDlg quick;
    EXPECT_EQ(quick.windowTitle(), QStringLiteral("Quick Chart"));
    EXPECT_EQ(quick.SymbolEdit()->maxLength(), 50);
    // The edit cuts the text to its maximum length as it is set, so 60 characters become 50 before
    // accept() copies them to m_symbols.
    quick.SymbolEdit()->setText(QString(60, QLatin1Char('A')));
    quick.accept();
    EXPECT_EQ(quick.m_symbols.size(), 50u);
    quick.SymbolEdit()->setText(QStringLiteral("IBM MSFT"));
    // A second accept() replaces the symbols of the first and does not add to them.
    quick.accept();
    EXPECT_EQ(quick.m_symbols, "IBM MSFT");

    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Corvane"));
    EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("Corvane Version  1.56"));
    EXPECT_EQ(about.DateLabel()->text(), QStringLiteral("April 4, 2005"));
}

TEST_F(MainFrameTest, LogScaleOfEachChartComesBackAtTheNextStart)
{
    ASSERT_TRUE(session->Start());
    const std::string ibm = Stk("IBM.stk");
    const std::string msft = Stk("MSFT.stk");
    session->app.OpenDocumentFile(QString::fromStdString(ibm));
    session->app.OpenDocumentFile(QString::fromStdString(msft));
    ProcessEvents();
    ASSERT_EQ(Frame().ChartFrames().size(), 2u);
    // Log Scale on the first chart only, with its price pane active.
    CChildFrame* first = Frame().ChartFrames()[0];
    Frame().MdiArea()->setActiveSubWindow(first);
    first->SetActivePane(0);
    ProcessEvents();
    ASSERT_EQ(Frame().ActiveChartFrame(), first);
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().Action(cmd::LogScale)->isEnabled());
    EXPECT_FALSE(Frame().Action(cmd::LogScale)->isChecked());
    Frame().Action(cmd::LogScale)->trigger();
    ProcessEvents();
    Frame().UpdateCommandUI();
    EXPECT_EQ(first->Document().m_logScale, 1);
    EXPECT_TRUE(Frame().Action(cmd::LogScale)->isChecked());
    EXPECT_EQ(Frame().ChartFrames()[1]->Document().m_logScale, 0);
    // greyed while an indicator pane is the active pane
    first->SetActivePane(1);
    ProcessEvents();
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().Action(cmd::LogScale)->isEnabled());
    Frame().close();
    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 2);

    session = std::make_unique<ShellSession>(profile);
    ASSERT_TRUE(session->Start());
    ASSERT_EQ(Frame().ChartFrames().size(), 2u);
    for (CChildFrame* chart : Frame().ChartFrames()) {
        const bool isIbm = chart->windowTitle() == QStringLiteral("IBM.stk");
        SCOPED_TRACE(chart->windowTitle().toStdString());
        EXPECT_EQ(chart->Document().m_logScale, isIbm ? 1 : 0);
    }
    // The defaults for new charts are untouched: a chart opened now is linear.
    Frame().OnCommand(cmd::CloseAll);
    session->app.OpenDocumentFile(QString::fromStdString(ibm));
    ProcessEvents();
    ASSERT_EQ(Frame().ChartFrames().size(), 1u);
    EXPECT_EQ(Frame().ChartFrames()[0]->Document().m_logScale, 0);
}
