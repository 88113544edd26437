#include "ShellTestSupport.h"

#include "QuoteServerProcess.h"
#include "resources/CommandIds.h"
#include "settings/QuoteServiceAddresses.h"
#include "shell/ChildFrame.h"
#include "shell/CommandRegistry.h"
#include "shell/DialogDockBar.h"
#include "shell/DownloadController.h"
#include "shell/HelpBrowser.h"
#include "shell/MainFrame.h"
#include "shell/MenuTables.h"
#include "shell/NwDoc.h"
#include "shell/WatchDownloadCommand.h"
#include "support/RecordingPrompt.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <set>

namespace cmd = crv::cmd;

namespace {

TEST(CommandRegistry, RunsTheHandlerOfTheCommandAndKeepsItsItemsInStep)
{
    crv::CommandRegistry registry;
    QAction action(QStringLiteral("&Line"));
    action.setCheckable(true);
    QAction alias(QStringLiteral("Line"));
    QAction other(QStringLiteral("Other"));
    registry.AddAction(1, &action);
    registry.AddAlias(1, &alias);
    registry.AddAction(2, &other);
    std::vector<int> ran;
    registry.SetHandler(1, [&ran] { ran.push_back(1); });
    QSignalSpy done(&registry, &crv::CommandRegistry::commandRan);

    action.trigger();
    alias.trigger();
    registry.Run(1);
    other.trigger(); // no handler: nothing runs, but the states are brought up to date as after any command
    EXPECT_EQ(ran, (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(done.count(), 4);
    EXPECT_EQ(done.at(3).at(0).toInt(), 2);
    EXPECT_TRUE(registry.HasHandler(1));
    EXPECT_FALSE(registry.HasHandler(2));
    EXPECT_EQ(registry.Action(1), &action);
    EXPECT_EQ(registry.Action(3), nullptr);
    EXPECT_EQ(registry.Commands(), (std::vector<int>{1, 2}));

    // A command's own state, else the default one.
    bool usable = false;
    registry.SetState(1, [&usable] { return crv::CommandState{usable, true}; });
    registry.SetDefaultState([](int command) { return crv::CommandState{command != 2, false}; });
    registry.UpdateStates();
    EXPECT_FALSE(action.isEnabled());
    EXPECT_TRUE(action.isChecked());
    EXPECT_FALSE(alias.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    usable = true;
    registry.UpdateStates();
    EXPECT_TRUE(action.isEnabled());
    EXPECT_TRUE(alias.isEnabled());
}

// Triggers the action and returns the class of the modal dialog it showed, which is closed.
std::string ModalShownBy(QAction* action)
{
    std::string seen;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        seen = modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    timer.start();
    action->trigger();
    timer.stop();
    return seen;
}

std::set<int> MenuCommands()
{
    std::set<int> commands;
    for (const crv::Popup& popup : crv::MenuTable())
        for (const crv::MenuItem& item : popup.items)
            if (item.command > 0)
                commands.insert(item.command);
    for (const crv::MenuItem& item : crv::PriceOptionsItems())
        commands.insert(item.command);
    for (const crv::MenuItem& item : crv::PeriodItems())
        commands.insert(item.command);
    for (const crv::MenuItem& item : crv::ContextMenuItems())
        if (item.command > 0)
            commands.insert(item.command);
    for (const crv::Accelerator& accelerator : crv::Accelerators())
        commands.insert(accelerator.command);
    for (int command : crv::ToolbarCommands())
        if (command > 0)
            commands.insert(command);
    return commands;
}

// The whole program as main() builds it, in a folder of its own, with the quote service on this machine.
class CommandTableTest : public ::testing::Test {
protected:
    CommandTableTest() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.Path());
        prompt.whenNoAnswer = crv::PromptAnswer::Yes; // the watch-list commands' questions are answered Yes
    }
    ~CommandTableTest() override
    {
        downloads.reset();
        app.reset();
        ProcessEvents();
        std::filesystem::current_path(previous);
    }

    TempDir folder;
    std::filesystem::path previous;
    QuoteServerProcess quoted;
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    std::unique_ptr<CCorvaneApp> app;
    std::unique_ptr<crv::DownloadController> downloads;
};

} // namespace

TEST_F(CommandTableTest, EveryCommandOfTheMenusToolbarAndKeysRunsItsHandler)
{
    ASSERT_TRUE(quoted.Running());
    for (const char* key : {crv::QuoteServiceAddresses::kHistoryKey, crv::QuoteServiceAddresses::kBasicKey,
                            crv::QuoteServiceAddresses::kRealTimeKey})
        profile.WriteString(crv::QuoteServiceAddresses::kSection, key, quoted.BaseUrl());
    profile.WriteString("Init", "watch", "Tech");
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(std::make_unique<CWatchList>());
    lists.back()->m_name = "Tech";
    lists.back()->m_items.push_back(std::make_unique<CWatchItem>());
    lists.back()->m_items.back()->m_symbol = "IBM";
    folder.Write("list.wch", crv::WriteWatchListFile(lists, 1));
    const std::string ibm = folder.Write("IBM.stk", MakeStkText(300));
    const std::string msft = folder.Write("MSFT.stk", MakeStkText(300));

    app = std::make_unique<CCorvaneApp>(profile, prompt, crv::CreateChartPane);
    ASSERT_TRUE(app->InitInstance({}, [] { return true; }));
    CMainFrame& frame = *app->MainFrame();
    downloads = std::make_unique<crv::DownloadController>(frame.Documents(), frame.Commands(), prompt, profile, frame);
    AttachWatchDownload(*downloads, frame.Commands(), *frame.WatchDlg(), frame.Settings());
    ASSERT_NE(app->OpenDocumentFile(QString::fromStdString(ibm)), nullptr);
    ASSERT_NE(app->OpenDocumentFile(QString::fromStdString(msft)), nullptr);
    CWatchDlg& watch = *frame.WatchDlg();
    const auto doc = [&frame]() -> CNwDoc& { return frame.ActiveChartFrame()->Document(); };
    const auto comboHas = [&watch](const char* name) {
        return watch.ListChooser()->findText(QString::fromLatin1(name)) >= 0;
    };
    const auto helpPage = [&frame] { return frame.HelpWindow()->Browser()->source().fileName().toStdString(); };
    const auto modal = [&frame](int command) { return ModalShownBy(frame.Action(command)); };
    const auto trigger = [&frame](int command) {
        frame.Action(command)->trigger();
        ProcessEvents();
    };

    struct Case {
        int command;
        // Runs the command through its action and checks what its handler did.
        std::function<void(int command)> runAndCheck;
    };
    const auto displayChoiceChanges = [&](int command) {
        const crv::DisplayChoices before = doc().DisplayChoices();
        trigger(command);
        EXPECT_NE(doc().DisplayChoices(), before);
    };
    const auto showsModal = [&](const char* dialog) {
        return [&, dialog](int command) { EXPECT_EQ(modal(command), dialog); };
    };
    const auto flips = [&](std::function<bool()> shown) {
        return [&, shown](int command) {
            const bool before = shown();
            trigger(command);
            EXPECT_NE(shown(), before);
        };
    };
    const auto takesPeriod = [&](crv::BarPeriod period) {
        return [&, period](int command) {
            trigger(command);
            EXPECT_EQ(doc().m_period, period);
        };
    };
    const auto opensHelp = [&](const char* page) {
        return [&, page](int command) {
            trigger(command);
            EXPECT_EQ(helpPage(), page);
        };
    };
    const auto noHandler = [&](int command) {
        EXPECT_FALSE(frame.Commands().HasHandler(command));
        EXPECT_FALSE(frame.Action(command)->isEnabled());
    };
    const std::vector<Case> cases = {
        {cmd::NewChart, showsModal("CQuickChartDlg")},
        {cmd::FileOpen, showsModal("QFileDialog")},
        {cmd::FileImport, showsModal("QFileDialog")},
        {cmd::FilePrintSetup, showsModal("QPageSetupDialog")},
        {cmd::FilePrint, showsModal("QPrintDialog")},
        {cmd::FilePrintPreview, showsModal("QPrintPreviewDialog")},
        {cmd::AppAbout, showsModal("CAboutDlg")},
        {cmd::Preferences, showsModal("CPrefDlg")},
        {cmd::Export, showsModal("CExportDlg")},
        {cmd::PriceLine, displayChoiceChanges},
        {cmd::PriceHighLowClose, displayChoiceChanges},
        {cmd::PriceOpenHighLowClose, displayChoiceChanges},
        {cmd::PriceCandlestick, displayChoiceChanges},
        {cmd::Sma, displayChoiceChanges},
        {cmd::Ema, displayChoiceChanges},
        {cmd::Bollinger, displayChoiceChanges},
        {cmd::CompareTo, displayChoiceChanges},
        {cmd::ThreeMonths, displayChoiceChanges},
        {cmd::SixMonths, displayChoiceChanges},
        {cmd::OneYear, displayChoiceChanges},
        {cmd::TwoYears, displayChoiceChanges},
        {cmd::DateRange, showsModal("crv::DateRangeDlg")},
        {cmd::PeriodWeekly, takesPeriod(crv::BarPeriod::Weekly)},
        {cmd::PeriodMonthly, takesPeriod(crv::BarPeriod::Monthly)},
        {cmd::PeriodDaily, takesPeriod(crv::BarPeriod::Daily)},
        {cmd::LogScale, flips([&] { return doc().m_logScale != 0; })},
        {cmd::Crosshair, flips([&frame] { return frame.Settings().m_showData != 0; })},
        {cmd::ViewToolbar, flips([&frame] { return frame.ToolBar()->isHidden(); })},
        {cmd::ViewStatusBar, flips([&frame] { return frame.statusBar()->isHidden(); })},
        {cmd::ViewWatchLists, flips([&frame] { return frame.WatchBar()->isHidden(); })},
        {cmd::NewWatchList,
         [&](int command) {
             prompt.texts = {"NEWLIST"};
             trigger(command);
             EXPECT_TRUE(comboHas("NEWLIST"));
         }},
        {cmd::RenameWatchList,
         [&](int command) {
             watch.ListChooser()->setCurrentIndex(watch.ListChooser()->findText(QStringLiteral("NEWLIST")));
             prompt.texts = {"RENAMED"};
             trigger(command);
             EXPECT_TRUE(comboHas("RENAMED"));
             EXPECT_FALSE(comboHas("NEWLIST"));
         }},
        {cmd::DeleteWatchList,
         [&](int command) {
             watch.ListChooser()->setCurrentIndex(watch.ListChooser()->findText(QStringLiteral("RENAMED")));
             trigger(command);
             EXPECT_FALSE(comboHas("RENAMED"));
         }},
        {cmd::UpdateWatchLists,
         [&](int command) {
             watch.ListChooser()->setCurrentIndex(watch.ListChooser()->findText(QStringLiteral("Tech")));
             QSignalSpy arrived(downloads.get(), &crv::DownloadController::quotesArrived);
             frame.Action(command)->trigger();
             EXPECT_NE(downloads->WatchProgressDlg(), nullptr);
             EXPECT_TRUE(QTest::qWaitFor([&] { return arrived.count() > 0; }, 15000));
             ProcessEvents();
         }},
        {cmd::UpdateAll,
         [&](int command) {
             frame.Action(command)->trigger();
             EXPECT_NE(downloads->ProgressDlg(), nullptr);
             EXPECT_TRUE(QTest::qWaitFor([&] { return downloads->ProgressDlg() == nullptr; }, 15000));
             ProcessEvents();
         }},
        {cmd::NextPane,
         [&](int command) {
             frame.ActiveChartFrame()->SetActivePane(0);
             trigger(command);
             EXPECT_EQ(frame.ActiveChartFrame()->ActivePaneIndex(), 1);
         }},
        {cmd::PrevPane,
         [&](int command) {
             trigger(command);
             EXPECT_EQ(frame.ActiveChartFrame()->ActivePaneIndex(), 0);
         }},
        {cmd::WindowNew,
         [&](int command) {
             trigger(command);
             EXPECT_EQ(frame.Documents().WindowsOf(doc()).size(), 2u);
         }},
        {cmd::WindowCascade,
         [&](int command) {
             trigger(command);
             for (CChildFrame* chart : frame.ChartFrames())
                 EXPECT_FALSE(chart->isMaximized());
             EXPECT_LT(frame.ChartFrames()[0]->y(), frame.ChartFrames()[1]->y());
         }},
        {cmd::WindowTile,
         [&](int command) {
             trigger(command);
             const std::vector<CChildFrame*> charts = frame.ChartFrames();
             for (std::size_t i = 0; i < charts.size(); ++i)
                 for (std::size_t j = i + 1; j < charts.size(); ++j)
                     EXPECT_FALSE(charts[i]->geometry().intersects(charts[j]->geometry())) << i << " " << j;
         }},
        {cmd::WindowArrange,
         [&](int command) {
             CChildFrame* chart = frame.ChartFrames().front();
             chart->showMinimized();
             chart->move(40, 0);
             trigger(command);
             EXPECT_EQ(chart->pos(), QPoint(0, frame.MdiArea()->viewport()->height() - chart->height()));
         }},
        {cmd::HelpContents, opensHelp("index.html")},
        {cmd::HelpOverview, opensHelp("overview.html")},
        {cmd::HelpGettingStarted, opensHelp("getting-started.html")},
        {cmd::FileSave,
         [&](int command) {
             // A chart is never written: the handler leaves the file as it is.
             const std::string before = ReadFileBytes(ibm);
             EXPECT_TRUE(frame.Commands().HasHandler(command));
             trigger(command);
             EXPECT_EQ(ReadFileBytes(ibm), before);
         }},
        {cmd::FileClose,
         [&](int command) {
             const std::size_t open = frame.Documents().Documents().size();
             trigger(command);
             EXPECT_EQ(frame.Documents().Documents().size(), open - 1);
         }},
        {cmd::CloseAll,
         [&](int command) {
             ASSERT_FALSE(frame.Documents().Documents().empty());
             trigger(command);
             EXPECT_TRUE(frame.Documents().Documents().empty());
             EXPECT_TRUE(frame.ChartFrames().empty());
         }},
        {cmd::EditUndo, noHandler},
        {cmd::EditCut, noHandler},
        {cmd::EditCopy, noHandler},
        {cmd::EditPaste, noHandler},
        {cmd::AppExit,
         [&](int command) {
             ASSERT_TRUE(frame.isVisible());
             trigger(command);
             EXPECT_FALSE(frame.isVisible());
         }},
    };

    std::set<int> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_NE(frame.Action(c.command), nullptr);
        c.runAndCheck(c.command);
        covered.insert(c.command);
    }
    EXPECT_EQ(covered, MenuCommands());
}
