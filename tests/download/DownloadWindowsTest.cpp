#include "QuoteServerProcess.h"
#include "download/ProgressDlg.h"
#include "resources/CommandIds.h"
#include "settings/MemorySecretStore.h"
#include "shell/DownloadController.h"
#include "shell/MainFrame.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The program keeps its files in the current folder.
struct CurrentFolder {
    // Initialised before the constructor body runs, so it holds the folder that was current before
    // the change.
    fs::path previous = fs::current_path();
    explicit CurrentFolder(const fs::path& folder) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(previous); }
};

// A started program whose quote service is the simulator (or any base URL).
struct DownloadSession {
    TempDir folder;
    CurrentFolder current{folder.Path()};
    crv::MemoryProfile profile;
    std::unique_ptr<ShellSession> session;
    std::unique_ptr<crv::DownloadController> downloads;

    // With a provider, the downloads ask it at the service's address, with the key
    // the secrets hold.
    explicit DownloadSession(const std::string& service, crv::DataProvider provider = crv::DataProvider::Classic,
                             crv::SecretStore* secrets = nullptr)
    {
        for (const char* key : {"History", "Basic", "Real Time"})
            profile.WriteString("Quote Service", key, service);
        profile.WriteInt("Quote Service", "Provider", static_cast<int>(provider));
        for (const char* key : {"stooq", "alphavantage", "yahoo"})
            profile.WriteString("Quote Service", key, service);
        session = std::make_unique<ShellSession>(profile);
        if (session->Start())
            downloads =
                std::make_unique<crv::DownloadController>(session->Docs(), session->app.MainFrame()->Commands(),
                                                          session->prompt, profile, *session->app.MainFrame(), secrets);
    }
    ~DownloadSession()
    {
        downloads.reset();
        session.reset();
        ProcessEvents();
    }

    // Runs the event loop until no dialog is left and every worker has ended.
    bool RunUntilIdle()
    {
        // The limit turns a hung download into a false result instead of a test that never ends.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            // Both conditions are needed: after Cancel the dialog can be gone while a worker is
            // still waiting for its answer.
            if (!downloads->ProgressDlg() && !downloads->WatchProgressDlg() &&
                downloads->Batch().RunningWorkers() == 0) {
                // One more round delivers what the last worker posted just before it ended.
                ProcessEvents();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::vector<std::string> OpenSymbols() const
    {
        std::vector<std::string> symbols;
        for (CNwDoc* doc : session->Docs().Documents())
            symbols.push_back(doc->m_stockData.m_symbol);
        return symbols;
    }
};

TEST(ProgressDlg, UpperCasesTheSymbolAndSitsInTheMiddleOfTheScreen)
{
    QWidget owner;
    CProgressDlg dialog(&owner);
    std::string symbol = "brk.b";
    dialog.SetSymbol(symbol);
    // SetSymbol changes the caller's string in place as well as the label, whereas SetText below
    // shows its text unchanged.
    EXPECT_EQ(symbol, "BRK.B");
    EXPECT_EQ(dialog.SymbolText()->text(), "BRK.B");
    dialog.SetText("Watch List Data");
    EXPECT_EQ(dialog.SymbolText()->text(), "Watch List Data");

    dialog.Create();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half of the free space goes on each side: a dialog 200 wide on a screen 800 wide that starts
    // at 0 sits at x = 300. Adding screen.x() and screen.y() keeps this right when the screen does
    // not start at 0.
    EXPECT_EQ(dialog.pos(), QPoint(screen.x() + (screen.width() - dialog.width()) / 2,
                                   screen.y() + (screen.height() - dialog.height()) / 2));
    EXPECT_GT(dialog.width(), 0);
}

// Cancel, Enter and Escape all ask the owner to cancel and leave the window open.
TEST(ProgressDlg, CancelEnterAndEscapeAskTheOwner)
{
    QWidget owner;
    CProgressDlg dialog(&owner);
    // The kind is handed back with each cancel request, which lets the owner tell its dialogs
    // apart.
    dialog.m_kind = 1;
    dialog.Create();
    std::vector<int> cancels;
    QObject::connect(&dialog, &CProgressDlg::cancelRequested, [&cancels](int kind) { cancels.push_back(kind); });

    dialog.CancelButton()->click();
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key at once, so the test needs neither keyboard focus nor a
        // running event loop.
        QApplication::sendEvent(&dialog, &press);
    }
    EXPECT_EQ(cancels, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(dialog.isVisible());

    // Without an owner it is a plain dialog.
    CProgressDlg plain;
    plain.Create();
    plain.CancelButton()->click();
    EXPECT_FALSE(plain.isVisible());
}

TEST(DownloadWindows, NewChartUpdateAllAndAnOpenSymbol)
{
    QuoteServerProcess server;
    ASSERT_TRUE(server.Running());
    DownloadSession s(server.BaseUrl());
    ASSERT_TRUE(s.downloads);

    s.downloads->Batch().NewChart("ibm msft");
    ASSERT_NE(s.downloads->ProgressDlg(), nullptr);
    EXPECT_EQ(s.downloads->ProgressDlg()->SymbolText()->text(), "IBM");
    ASSERT_TRUE(s.RunUntilIdle());
    EXPECT_EQ(s.OpenSymbols(), (std::vector<std::string>{"IBM", "MSFT"}));
    EXPECT_GT(s.session->Docs().Documents()[0]->m_stockData.m_records.size(), 500u);

    // Update All from the main window's command: refreshes both, opens nothing.
    const std::size_t before = server.Requests().size();
    s.session->app.MainFrame()->OnCommand(crv::cmd::UpdateAll);
    ASSERT_TRUE(s.RunUntilIdle());
    EXPECT_EQ(server.Requests().size(), before + 3);
    EXPECT_EQ(s.OpenSymbols(), (std::vector<std::string>{"IBM", "MSFT"}));

    // An open symbol is brought to the top, not opened again.
    s.downloads->Batch().NewChart("IBM");
    ASSERT_TRUE(s.RunUntilIdle());
    EXPECT_EQ(s.OpenSymbols().size(), 2u);
    ASSERT_NE(s.session->app.MainFrame()->ActiveChartFrame(), nullptr);
    EXPECT_EQ(s.session->app.MainFrame()->ActiveChartFrame()->Document().m_stockData.m_symbol, "IBM");
}

TEST(DownloadWindows, AProviderOpensItsChartsAndSaysWhyItRefusedOne)
{
    QuoteServerProcess server({"--api-key", "GOOD", "--unknown", "zzz"});
    ASSERT_TRUE(server.Running());
    crv::MemorySecretStore secrets;
    secrets.Write("alphavantage API key", "GOOD");
    DownloadSession s(server.BaseUrl(), crv::DataProvider::AlphaVantage, &secrets);
    ASSERT_TRUE(s.downloads);

    s.downloads->Batch().NewChart("zzz ibm");
    ASSERT_TRUE(s.RunUntilIdle());
    EXPECT_EQ(s.OpenSymbols(), (std::vector<std::string>{"IBM"}));
    EXPECT_GT(s.session->Docs().Documents()[0]->m_stockData.m_records.size(), 100u);
    ASSERT_EQ(s.session->prompt.shown.size(), 1u);
    EXPECT_EQ(s.session->prompt.shown[0].rfind("No data available for zzz (alphavantage said: \"Invalid API call", 0),
              0u)
        << s.session->prompt.shown[0];
    // The day's quotes came through the provider, in the classic form.
    EXPECT_NE(ReadFileBytes("cquotes.csv").find("\"IBM\""), std::string::npos);

    // A key the service does not take: said once per symbol, never shown.
    secrets.Write("alphavantage API key", "BAD");
    s.downloads->RefreshSettings();
    s.session->prompt.shown.clear();
    s.downloads->Batch().NewChart("msft");
    ASSERT_TRUE(s.RunUntilIdle());
    ASSERT_EQ(s.session->prompt.shown.size(), 1u);
    EXPECT_NE(s.session->prompt.shown[0].find("refused the API key"), std::string::npos) << s.session->prompt.shown[0];
    EXPECT_EQ(s.session->prompt.shown[0].find("BAD"), std::string::npos);
    EXPECT_FALSE(fs::exists("msft.stk"));
}

TEST(DownloadWindows, CancelClosesTheDialogAndTheRunningSymbolStillOpens)
{
    QuoteServerProcess server({"--slow", "ibm", "--slow-ms", "700"});
    DownloadSession s(server.BaseUrl());
    ASSERT_TRUE(s.downloads);
    s.downloads->Batch().NewChart("ibm msft t");
    ASSERT_NE(s.downloads->ProgressDlg(), nullptr);
    // The server holds back the answer for ibm for 700 ms, so the click comes while that download
    // is under way. ibm still opens, but msft and t are dropped.
    s.downloads->ProgressDlg()->CancelButton()->click();
    ASSERT_TRUE(s.RunUntilIdle());
    EXPECT_EQ(s.OpenSymbols(), (std::vector<std::string>{"IBM"}));
}

TEST(DownloadWindows, WorkerMessagesAreShownAndLostConnectionsNamed)
{
    QuoteServerProcess server({"--unknown", "zzz"});
    DownloadSession s(server.BaseUrl());
    ASSERT_TRUE(s.downloads);
    s.downloads->Batch().NewChart("zzz");
    ASSERT_TRUE(s.RunUntilIdle());
    ASSERT_EQ(s.session->prompt.shown.size(), 1u);
    EXPECT_EQ(s.session->prompt.shown[0], "No data available for zzz");

    const std::string nowhere = "http://127.0.0.1:" + std::to_string(UnusedPort());
    for (const char* key : {"History", "Basic", "Real Time"})
        s.profile.WriteString("Quote Service", key, nowhere);
    s.session->app.MainFrame()->OnCommand(crv::cmd::UpdateAll); // nothing cached: nothing happens
    ASSERT_TRUE(s.RunUntilIdle());
    s.downloads->RefreshSettings();
    s.downloads->Batch().NewChart("ibm");
    ASSERT_TRUE(s.RunUntilIdle());
    EXPECT_TRUE(s.OpenSymbols().empty());
    EXPECT_EQ(s.session->prompt.shown.size(), 1u);
    EXPECT_NE(s.session->app.MainFrame()->statusBar()->currentMessage().toStdString().find(nowhere), std::string::npos)
        << s.session->app.MainFrame()->statusBar()->currentMessage().toStdString();
}

} // namespace
