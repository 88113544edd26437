// The watch lists updating themselves, driven by a clock the test turns, against
// crv-quoted; and a chart asked for from the grid, fetched as New Chart fetches it.
#include "shell/WatchRefreshTimer.h"
#include "QuoteServerProcess.h"
#include "platform/Prompt.h"
#include "resources/CommandIds.h"
#include "settings/MemoryProfile.h"
#include "settings/QuoteServiceAddresses.h"
#include "shell/AlertNotifier.h"
#include "shell/CorvaneApp.h"
#include "shell/DownloadController.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"
#include "shell/WatchDownloadCommand.h"
#include "support/TempDir.h"
#include "watch/MSFlexGrid.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

class NoPrompt : public crv::Prompt {
public:
    crv::PromptAnswer ShowMessage(const std::string& text, crv::PromptButtons, crv::PromptIcon) override
    {
        ADD_FAILURE() << "unexpected message: " << text;
        return crv::PromptAnswer::Ok;
    }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }
};

class FakeClock : public crv::RefreshClock {
public:
    TimePoint Now() const override { return now; }
    TimePoint now{};
};

void PointServiceAt(crv::MemoryProfile& profile, const std::string& url)
{
    for (const char* key : {crv::QuoteServiceAddresses::kHistoryKey, crv::QuoteServiceAddresses::kBasicKey,
                            crv::QuoteServiceAddresses::kRealTimeKey})
        profile.WriteString(crv::QuoteServiceAddresses::kSection, key, url);
}

class WatchRefreshTimerTest : public ::testing::Test {
protected:
    WatchRefreshTimerTest() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.Path());
        PointServiceAt(profile, quoted.BaseUrl());
        profile.WriteString("Init", "watch", "Tech");
        std::vector<std::unique_ptr<CWatchList>> lists;
        lists.push_back(std::make_unique<CWatchList>());
        lists.back()->m_name = "Tech";
        for (const char* symbol : {"IBM", "MSFT"}) {
            lists.back()->m_items.push_back(std::make_unique<CWatchItem>());
            lists.back()->m_items.back()->m_symbol = symbol;
        }
        folder.Write("list.wch", crv::WriteWatchListFile(lists, 1));
    }
    ~WatchRefreshTimerTest() override { std::filesystem::current_path(previous); }

    QuoteServerProcess quoted;
    TempDir folder;
    std::filesystem::path previous;
    crv::MemoryProfile profile;
    NoPrompt prompt;
};

TEST_F(WatchRefreshTimerTest, TheClockRunsTheUpdateQuietlyWaitsForTheEditorAndSaysAFailureOnce)
{
    ASSERT_TRUE(quoted.Running());
    CCorvaneApp app(profile, prompt, crv::CreateChartPane);
    ASSERT_TRUE(app.InitInstance({}, [] { return true; }));
    CMainFrame& frame = *app.MainFrame();
    crv::DownloadController downloads(frame.Documents(), frame.Commands(), prompt, profile, frame);
    crv::AttachWatchDownload(downloads, frame.Commands(), *frame.WatchDlg(), frame.Settings());
    CWatchDlg& watch = *frame.WatchDlg();
    FakeClock clock;
    crv::WatchRefreshTimer refresh(downloads, watch, frame.Settings(), clock);
    QSignalSpy arrived(&downloads, &crv::DownloadController::quotesArrived);

    clock.now += 24h;
    EXPECT_EQ(refresh.Poll(), crv::RefreshDecision::Off) << "off unless asked for";
    frame.Settings().m_watchRefreshMinutes = 2;
    EXPECT_EQ(refresh.Poll(), crv::RefreshDecision::NotDue);
    clock.now += 2min;
    ASSERT_EQ(refresh.Poll(), crv::RefreshDecision::Run);
    EXPECT_EQ(downloads.WatchProgressDlg(), nullptr) << "no progress dialog every few minutes";
    EXPECT_EQ(refresh.Poll(), crv::RefreshDecision::NotDue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 1; }, 15000));
    EXPECT_FALSE(watch.Grid()->GetTextMatrix(1, 1).isEmpty());
    EXPECT_NE(watch.Grid()->GetTextMatrix(1, 1), "N/A");
    EXPECT_TRUE(watch.AsOfLabel()->text().startsWith("As of: "));

    // A symbol being typed holds the update back, and is left as it is.
    watch.OpenEditor(3);
    QTest::keyClicks(watch.Editor(), "or");
    clock.now += 2min;
    EXPECT_EQ(refresh.Poll(), crv::RefreshDecision::Editing);
    watch.Editor()->clear();
    ASSERT_EQ(refresh.Poll(), crv::RefreshDecision::Run) << "an editor without new text holds nothing back";
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 2; }, 15000));
    EXPECT_GT(watch.Editor()->width(), 0) << "the editor stays open";

    // The service goes away: one line on the status bar for the whole run of failures.
    PointServiceAt(profile, "http://127.0.0.1:" + std::to_string(UnusedPort()));
    QSignalSpy status(frame.statusBar(), &QStatusBar::messageChanged);
    for (int attempt = 0; attempt < 2; ++attempt) {
        clock.now += 2min;
        ASSERT_EQ(refresh.Poll(), crv::RefreshDecision::Run);
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 3 + attempt; }, 15000));
    }
    int failures = 0;
    for (const QList<QVariant>& message : status)
        failures += message[0].toString().startsWith("The watch lists could not be updated") ? 1 : 0;
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(frame.statusBar()->currentMessage().startsWith("The watch lists could not be updated"))
        << frame.statusBar()->currentMessage().toStdString();

    // Back again: said, and the next tick is an ordinary one.
    PointServiceAt(profile, quoted.BaseUrl());
    clock.now += 2min;
    ASSERT_EQ(refresh.Poll(), crv::RefreshDecision::Run);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 5; }, 15000));
    EXPECT_EQ(frame.statusBar()->currentMessage(), "The watch lists are up to date again.");
}

TEST_F(WatchRefreshTimerTest, AChartAskedForFromTheGridIsFetchedOnceThenBroughtUp)
{
    ASSERT_TRUE(quoted.Running());
    CCorvaneApp app(profile, prompt, crv::CreateChartPane);
    ASSERT_TRUE(app.InitInstance({}, [] { return true; }));
    CMainFrame& frame = *app.MainFrame();
    crv::DownloadController downloads(frame.Documents(), frame.Commands(), prompt, profile, frame);
    crv::AttachWatchDownload(downloads, frame.Commands(), *frame.WatchDlg(), frame.Settings());
    CWatchDlg& watch = *frame.WatchDlg();

    watch.OpenChartOfRow(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.ChartFrames().size() == 1; }, 15000));
    EXPECT_TRUE(std::filesystem::exists(folder.File("MSFT.stk")));
    const std::size_t requests = quoted.Requests().size();
    watch.OpenChartOfRow(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.ChartFrames().size(), 1u) << "the open chart is brought up";
    EXPECT_EQ(quoted.Requests().size(), requests) << "nothing fetched again";
}

TEST_F(WatchRefreshTimerTest, AnAlertThatFiresIsToldOnTheStatusBar)
{
    ASSERT_TRUE(quoted.Running());
    CCorvaneApp app(profile, prompt, crv::CreateChartPane);
    ASSERT_TRUE(app.InitInstance({}, [] { return true; }));
    CMainFrame& frame = *app.MainFrame();
    crv::DownloadController downloads(frame.Documents(), frame.Commands(), prompt, profile, frame);
    crv::AlertNotifier alerts(frame);
    crv::AttachWatchDownload(downloads, frame.Commands(), *frame.WatchDlg(), frame.Settings(), &alerts);
    CWatchDlg& watch = *frame.WatchDlg();
    crv::PriceAlert alert;
    alert.above = crv::AlertLevel{1, false}; // IBM has no price yet: its first one fires
    watch.SetAlert(1, alert);

    QSignalSpy arrived(&downloads, &crv::DownloadController::quotesArrived);
    frame.OnCommand(crv::cmd::UpdateWatchLists);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() == 1; }, 15000));
    const QString message = frame.statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith("Price alert: IBM rose to ")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(", at or above the alert level 1 (Tech)")) << message.toStdString();
    // No tray on this platform: the status bar alone tells.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_EQ(alerts.TrayIcon(), nullptr);
    }
}

} // namespace
