#include "QuoteServerProcess.h"

#include "download/ProgressDlg.h"
#include "platform/Prompt.h"
#include "resources/CommandIds.h"
#include "settings/MemoryProfile.h"
#include "settings/QuoteServiceAddresses.h"
#include "shell/CorvaneApp.h"
#include "shell/DownloadController.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"
#include "shell/WatchDownloadCommand.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "watch/MSFlexGrid.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchDlg.h"
#include "watch/WatchGridLayout.h"
#include "watch/WatchListFile.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The program's own command, from the menu to the filled grid, against crv-quoted.
class UpdateWatchListsTest : public ::testing::TestWithParam<int> {
protected:
    UpdateWatchListsTest() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.Path());
        for (const char* key : {crv::QuoteServiceAddresses::kHistoryKey, crv::QuoteServiceAddresses::kBasicKey,
                                crv::QuoteServiceAddresses::kRealTimeKey})
            profile.WriteString(crv::QuoteServiceAddresses::kSection, key, quoted.BaseUrl());
        profile.WriteInt("Watch Lists", "server", GetParam());
        profile.WriteString("Init", "watch", "Tech");
        prompt.failOnMessage = true;
    }
    ~UpdateWatchListsTest() override
    {
        // The program saves its lists into the current folder as it closes.
        downloads.reset();
        app.reset();
        std::filesystem::current_path(previous);
    }

    // Writes the watch list "Tech" of these symbols and starts the program with the
    // watch-list download attached; nullptr when it did not start.
    CMainFrame* Start(std::initializer_list<const char*> symbols)
    {
        std::vector<std::unique_ptr<CWatchList>> lists;
        lists.push_back(std::make_unique<CWatchList>());
        lists.back()->m_name = "Tech";
        for (const char* symbol : symbols) {
            lists.back()->m_items.push_back(std::make_unique<CWatchItem>());
            lists.back()->m_items.back()->m_symbol = symbol;
        }
        folder.Write("list.wch", crv::WriteWatchListFile(lists, 1));

        app = std::make_unique<CCorvaneApp>(profile, prompt, crv::CreateChartPane);
        if (!app->InitInstance({}, [] { return true; }))
            return nullptr;
        CMainFrame& frame = *app->MainFrame();
        downloads =
            std::make_unique<crv::DownloadController>(frame.Documents(), frame.Commands(), prompt, profile, frame);
        AttachWatchDownload(*downloads, frame.Commands(), *frame.WatchDlg(), frame.Settings());
        return &frame;
    }

    TempDir folder;
    std::filesystem::path previous;
    QuoteServerProcess quoted;
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    std::unique_ptr<CCorvaneApp> app;
    std::unique_ptr<crv::DownloadController> downloads;
};

TEST_P(UpdateWatchListsTest, CommandDownloadsShowsProgressAndFillsTheGrid)
{
    ASSERT_TRUE(quoted.Running());
    CMainFrame* const started = Start({"IBM", "MSFT", "T"});
    ASSERT_NE(started, nullptr);
    CMainFrame& frame = *started;
    ASSERT_EQ(frame.Settings().m_quoteServer, GetParam());
    CWatchDlg& watch = *frame.WatchDlg();
    EXPECT_EQ(watch.Grid()->GetTextMatrix(1, 1), "N/A"); // no quotes yet

    QSignalSpy arrived(downloads.get(), &crv::DownloadController::quotesArrived);
    frame.OnCommand(crv::cmd::UpdateWatchLists);
    ASSERT_NE(downloads->WatchProgressDlg(), nullptr);
    EXPECT_EQ(downloads->WatchProgressDlg()->SymbolText()->text(), "Watch List Data");
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() > 0; }, 15000));
    QCoreApplication::processEvents();

    EXPECT_EQ(downloads->WatchProgressDlg(), nullptr);
    for (int row = 1; row <= 3; ++row)
        for (int col = 0; col < crv::WatchGridColumns(GetParam()); ++col) {
            EXPECT_FALSE(watch.Grid()->GetTextMatrix(row, col).isEmpty()) << "row " << row << " column " << col;
            EXPECT_NE(watch.Grid()->GetTextMatrix(row, col), "N/A") << "row " << row << " column " << col;
        }
    EXPECT_EQ(watch.Grid()->GetTextMatrix(3, 0), "T");
    EXPECT_TRUE(std::filesystem::exists(folder.File("quotes.csv")));
    const std::vector<std::string> requests = quoted.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().find(GetParam() == 1 ? "f=st5l9c6p4b1a3" : "f=sl1d1t1c1ohgv"), std::string::npos)
        << requests.back();
}

TEST_P(UpdateWatchListsTest, TheSymbolBeingTypedIsFetchedToo)
{
    ASSERT_TRUE(quoted.Running());
    CMainFrame* const started = Start({"IBM"});
    ASSERT_NE(started, nullptr);
    CMainFrame& frame = *started;
    CWatchDlg& watch = *frame.WatchDlg();

    // The editor still holds ORCL when the command comes from the menu or the toolbar.
    watch.OpenEditor(2);
    watch.Editor()->setText("ORCL");
    QSignalSpy arrived(downloads.get(), &crv::DownloadController::quotesArrived);
    frame.OnCommand(crv::cmd::UpdateWatchLists);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.count() > 0; }, 15000));
    QCoreApplication::processEvents();

    const std::vector<std::string> requests = quoted.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().find("s=IBM+ORCL&"), std::string::npos) << requests.back();
    EXPECT_EQ(watch.Grid()->GetTextMatrix(2, 0), "ORCL");
    EXPECT_FALSE(watch.Grid()->GetTextMatrix(2, 1).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothServers, UpdateWatchListsTest, ::testing::Values(0, 1));

} // namespace
