#include "QuoteServerProcess.h"

#include "download/QuoteDownload.h"
#include "download/QuoteService.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "watch/MSFlexGrid.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <gtest/gtest.h>

namespace {

// Every column of every listed symbol's row is filled from a download by crv-quoted,
// in the layout of the server asked.
class WatchQuotesFromServerTest : public ::testing::TestWithParam<int> {};

TEST_P(WatchQuotesFromServerTest, UpdateFillsEveryColumn)
{
    const int server = GetParam();
    QuoteServerProcess quoted;
    ASSERT_TRUE(quoted.Running());

    TempDir dir;
    std::vector<std::unique_ptr<CWatchList>> lists;
    for (const auto& [name, symbols] :
         {std::pair<std::string, std::vector<std::string>>{"Tech", {"IBM", "MSFT"}}, {"Phone", {"T", "IBM"}}}) {
        auto list = std::make_unique<CWatchList>();
        list->m_name = name;
        for (const std::string& symbol : symbols) {
            list->m_items.push_back(std::make_unique<CWatchItem>());
            list->m_items.back()->m_symbol = symbol;
        }
        lists.push_back(std::move(list));
    }
    dir.Write("list.wch", crv::WriteWatchListFile(lists, 1));

    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "Tech");
    RecordingPrompt prompt;
    prompt.failOnMessage = true;
    CChartSettings settings;
    settings.m_quoteServer = server;
    CWatchDlg dlg(profile, prompt, settings, CWatchDlg::Files{dir.File("list.wch"), dir.File("quotes.csv")});

    std::vector<std::string> symbols;
    dlg.CollectSymbols(symbols);
    EXPECT_EQ(symbols, (std::vector<std::string>{"IBM", "MSFT", "T"}));

    crv::QuotesRequest request;
    request.server = crv::QuoteServerOf(settings);
    request.url = crv::QuoteService(quoted.BaseUrl()).QuotesUrl(symbols, request.server);
    request.rawPath = dir.File("quotes2.csv");
    request.convertedPath = dir.File("quotes.csv");
    ASSERT_EQ(crv::DownloadQuotes(request).outcome, crv::QuotesOutcome::Written);

    dlg.UpdateQuotes();
    for (int row = 1; row <= 2; ++row)
        for (int col = 0; col < 7; ++col)
            EXPECT_FALSE(dlg.Grid()->GetTextMatrix(row, col).isEmpty()) << "row " << row << " column " << col;
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 0), "IBM");
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(2, 0), "MSFT");
    EXPECT_TRUE(dlg.Grid()->GetTextMatrix(3, 0).isEmpty());
    // The other list took its quotes too.
    const CWatchItem& t = *dlg.Model().Store().m_lists[1]->m_items[0];
    EXPECT_FALSE(t.m_last.empty());
    EXPECT_EQ(server == 1 ? t.m_open.empty() : t.m_bid.empty(), true); // fields of the other server stay empty
}

INSTANTIATE_TEST_SUITE_P(BothServers, WatchQuotesFromServerTest, ::testing::Values(0, 1));

} // namespace
