#include "BatchHarness.h"
#include "download/HistoryDownload.h"
#include "pricehistory/StockData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace crv;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

using Strings = std::vector<std::string>;

// The first data line of a history file.
std::string NewestLine(const std::string& bytes)
{
    const std::size_t start = bytes.find('\n') + 1;
    return bytes.substr(start, bytes.find_first_of("\r\n", start) - start);
}

TEST(ParseSymbolList, SplitsOnBlanksOnly)
{
    RecordingHost host;
    RecordingPrompt prompt;
    MessageQueue queue;
    DownloadBatch batch(DownloadSettings{}, host, queue, prompt);
    const struct {
        const char* text;
        Strings symbols;
    } cases[] = {
        {"ibm msft", {"ibm", "msft"}},
        {"  ibm   msft ", {"ibm", "msft"}},
        {"ibm,msft\tT", {"ibm,msft\tT"}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(batch.ParseSymbolList(c.text), static_cast<int>(c.symbols.size())) << c.text;
        Strings queued;
        for (const CSymbolEntry& entry : batch.DownloadQueue())
            queued.push_back(entry.m_symbol);
        EXPECT_EQ(queued, c.symbols) << c.text;
    }
}

TEST(DownloadBatch, NewChartFetchesEachSymbolInOrderAndOpensItsChart)
{
    BatchHarness h;
    ASSERT_TRUE(h.server.Running());
    h.batch->NewChart("ibm msft");
    ASSERT_TRUE(h.RunUntilIdle());

    // The chart quotes first, then one history after the other, as typed.
    const Strings requests = h.server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], "/d/quotes.csv?s=ibm+msft&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_EQ(requests[1], "/table.csv?s=ibm&a=3&b=4&c=2003&d=3&e=4&f=2005&g=d&ignore=.csv");
    EXPECT_EQ(requests[2], "/table.csv?s=msft&a=3&b=4&c=2003&d=3&e=4&f=2005&g=d&ignore=.csv");

    EXPECT_THAT(h.host.events, ElementsAre("progress open", "progress IBM", "open ibm.stk", "progress MSFT",
                                           "open msft.stk", "progress close"));
    EXPECT_TRUE(h.prompt.Shown().empty());
    EXPECT_TRUE(h.host.statusLines.empty());

    // The day's quote (4/4/2005) became the newest line above the service's last day.
    for (const char* name : {"ibm.stk", "msft.stk"}) {
        CStockData data(h.folder.File(name));
        ASSERT_GE(data.m_records.size(), 2u) << name;
        EXPECT_EQ(data.GetMonth(0), 4);
        EXPECT_EQ(data.GetDay(0), 4);
        EXPECT_EQ(data.GetDay(1), 1) << "the service's history ends on Friday 1 April";
    }
    EXPECT_EQ(NewestLine(h.File("ibm.stk")).rfind("4-Apr-05,", 0), 0u);
    EXPECT_NE(h.File("cquotes.csv").find("\"IBM\","), std::string::npos);
    EXPECT_EQ(h.batch->CancelRequested(), 0);
}

TEST(DownloadBatch, OnlyBlanksDoNothing)
{
    BatchHarness h;
    h.batch->NewChart("   ");
    EXPECT_TRUE(h.RunUntilIdle());
    EXPECT_TRUE(h.host.events.empty());
    EXPECT_TRUE(h.server.Requests().empty());
}

TEST(DownloadBatch, CancelDuringTheFirstOfThreeStillOpensItButFetchesNoMore)
{
    BatchHarness h({"--slow", "ibm", "--slow-ms", "700"});
    h.batch->NewChart("ibm msft t");
    // Pressing Cancel while the first answer is on its way.
    h.queue.Post({WM_CANCEL_DOWNLOAD, 0, std::nullopt, {}, 0});
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.host.events, ElementsAre("progress open", "progress IBM", "progress close", "open ibm.stk"));
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("ibm"));
    EXPECT_TRUE(h.batch->DownloadQueue().empty());
    EXPECT_EQ(h.batch->CancelRequested(), 0);
}

TEST(DownloadBatch, UpdateAllRefreshesOpenChartsAndOpensNone)
{
    BatchHarness h;
    const std::string old = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1,1,1,1,100,1\n";
    h.folder.Write("msft.stk", old);
    h.folder.Write("IBM.stk", old);
    h.folder.Write("notes.txt", "not a chart");
    h.host.openCharts.insert("MSFT");

    h.batch->UpdateAll();
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_EQ(h.server.Requests().front(), "/d/quotes.csv?s=IBM+msft&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("IBM", "msft"));
    EXPECT_THAT(h.host.events,
                ElementsAre("progress open", "progress IBM", "progress MSFT", "reload msft", "progress close"));
    EXPECT_EQ(NewestLine(h.File("msft.stk")).rfind("4-Apr-05,", 0), 0u);
    EXPECT_EQ(NewestLine(h.File("IBM.stk")).rfind("4-Apr-05,", 0), 0u);
    EXPECT_EQ(h.batch->UpdateAllMode(), 1);
}

// The files of the folder, by name.
Strings FileNames(const TempDir& folder)
{
    Strings names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

// A symbol names one chart whatever its letter case: the cached file of any case is
// the one fetched into and opened; only a symbol without a file gets a new one.
TEST(DownloadBatch, NewChartUpdatesTheSymbolsFileInWhateverCaseItHas)
{
    BatchHarness h;
    const std::string old = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1,1,1,1,100,1\n";
    h.folder.Write("IBM.stk", old);
    h.folder.Write("Msft.STK", old);
    h.host.openCharts.insert("IBM");

    h.batch->NewChart("ibm msft t");
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.HistorySymbols(), ElementsAre("ibm", "msft", "t"));
    EXPECT_THAT(FileNames(h.folder),
                UnorderedElementsAre("IBM.stk", "Msft.STK", "t.stk", "quotes3.csv", "cquotes.csv"));
    EXPECT_EQ(NewestLine(h.File("IBM.stk")).rfind("4-Apr-05,", 0), 0u);
    EXPECT_EQ(NewestLine(h.File("Msft.STK")).rfind("4-Apr-05,", 0), 0u);
    EXPECT_THAT(h.host.Only("open "), ElementsAre("open Msft.STK", "open t.stk"));
    EXPECT_THAT(h.host.Only("reload "), ElementsAre("reload ibm"));
}

TEST(DownloadBatch, UpdateAllTakesTheExtensionInAnyLetterCase)
{
    BatchHarness h;
    const std::string old = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1,1,1,1,100,1\n";
    for (const char* name : {"IBM.stk", "UPPER.STK", "Mixed.Stk"})
        h.folder.Write(name, old);

    h.batch->UpdateAll();
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.HistorySymbols(), ElementsAre("IBM", "Mixed", "UPPER"));
    EXPECT_THAT(FileNames(h.folder),
                UnorderedElementsAre("IBM.stk", "UPPER.STK", "Mixed.Stk", "quotes3.csv", "cquotes.csv"));
    for (const char* name : {"IBM.stk", "UPPER.STK", "Mixed.Stk"})
        EXPECT_EQ(NewestLine(h.File(name)).rfind("4-Apr-05,", 0), 0u) << name;
}

TEST(DownloadBatch, UpdateAllWithoutCachedChartsDoesNothing)
{
    BatchHarness h;
    h.folder.Write("quotes.csv", "\n");
    h.batch->UpdateAll();
    EXPECT_TRUE(h.RunUntilIdle());
    EXPECT_TRUE(h.host.events.empty());
    EXPECT_TRUE(h.server.Requests().empty());
}

TEST(DownloadBatch, ASymbolAlreadyOpenIsRefreshedAndBroughtUp)
{
    BatchHarness h;
    h.host.openCharts.insert("IBM");
    h.batch->NewChart("ibm");
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_THAT(h.host.events,
                ElementsAre("progress open", "progress IBM", "reload ibm", "activate ibm", "progress close"));
}

struct FaultCase {
    const char* name;
    Strings serverArguments;
    const char* expectedMessage;
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class DownloadBatchFault : public ::testing::TestWithParam<FaultCase> {};

// An answer that is no good history leaves the cached file alone; the old file is then
// opened like a fresh one and the batch goes on with the next symbol.
TEST_P(DownloadBatchFault, KeepsTheCachedFileAndGoesOn)
{
    const FaultCase& c = GetParam();
    BatchHarness h(c.serverArguments);
    const std::string good =
        "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,90.00,91.00,89.00,90.50,1000,90.50\n";
    h.folder.Write("zzz.stk", good);

    h.batch->NewChart("zzz ibm");
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.prompt.Shown(), ElementsAre(c.expectedMessage));
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("zzz", "ibm"));
    EXPECT_THAT(h.host.Only("open "), ElementsAre("open zzz.stk", "open ibm.stk"));
    // The old history is kept; only the day's quote may have been added on top.
    EXPECT_NE(h.File("zzz.stk").find("1-Mar-05,90.00,91.00,89.00,90.50,1000,90.50"), std::string::npos)
        << h.File("zzz.stk");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadBatchFault,
    ::testing::Values(FaultCase{"UnknownSymbol", {"--unknown", "zzz"}, "No data available for zzz"},
                      FaultCase{"ErrorPage", {"--error-page", "zzz"}, "No data available for zzz"},
                      FaultCase{"ServerError", {"--http-500", "zzz"}, "No data available for zzz"},
                      FaultCase{"Oversized", {"--oversized", "zzz"}, "File overran buffer -- not cached"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadBatch, AnUnknownSymbolWithoutCacheOpensNothing)
{
    BatchHarness h({"--unknown", "zzz"});
    h.batch->NewChart("zzz");
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_THAT(h.prompt.Shown(), ElementsAre("No data available for zzz"));
    EXPECT_TRUE(h.host.Only("open ").empty());
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("zzz.stk")));
}

TEST(DownloadBatch, AStalledServerEndsTheBatchWithinTheTimeOut)
{
    BatchHarness h({"--stall", "ibm"}, 1000);
    const auto started = std::chrono::steady_clock::now();
    h.batch->NewChart("ibm msft");
    ASSERT_TRUE(h.RunUntilIdle(std::chrono::seconds(10)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));

    // Silent as always, but the status bar names the service.
    EXPECT_TRUE(h.prompt.Shown().empty());
    EXPECT_THAT(h.host.events, ElementsAre("progress open", "progress IBM", "progress close"));
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("ibm"));
    // The day's quotes and the history both stalled; both lines name the service.
    ASSERT_EQ(h.host.statusLines.size(), 2u);
    for (const std::string& line : h.host.statusLines)
        EXPECT_NE(line.find(h.server.BaseUrl()), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("ibm.stk")));
}

TEST(DownloadBatch, ARefusedConnectionStopsTheBatch)
{
    BatchHarness h;
    DownloadSettings settings = h.batch->Settings();
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(UnusedPort());
    settings.service = QuoteService(nowhere);
    h.batch->SetSettings(settings);
    h.folder.Write("cquotes.csv", "\n\"IBM\",1,2,3\n");

    h.batch->NewChart("ibm msft");
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.host.events, ElementsAre("progress open", "progress IBM", "progress close"));
    EXPECT_TRUE(h.prompt.Shown().empty());
    EXPECT_TRUE(h.batch->DownloadQueue().empty());
    // One line for the day's quotes, one for the history; both name the service.
    ASSERT_EQ(h.host.statusLines.size(), 2u);
    for (const std::string& line : h.host.statusLines)
        EXPECT_NE(line.find(nowhere), std::string::npos) << line;
    EXPECT_EQ(h.File("cquotes.csv"), "\n\"IBM\",1,2,3\n") << "the earlier quotes stay";
}

TEST(DownloadBatch, SymbolsThatWouldNameAFileElsewhereAreRefused)
{
    BatchHarness h;
    h.batch->NewChart("../evil ^SPX BRK.B BRK-B 0700.HK");
    ASSERT_TRUE(h.RunUntilIdle());

    ASSERT_EQ(h.prompt.Shown().size(), 1u);
    EXPECT_NE(h.prompt.Shown()[0].find("../evil"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(h.folder.Path().parent_path() / "evil.stk"));
    // No history was asked for it; the others were, encoded.
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("%5ESPX", "BRK.B", "BRK-B", "0700.HK"));
    EXPECT_THAT(h.host.Only("open "),
                ElementsAre("open ^SPX.stk", "open BRK.B.stk", "open BRK-B.stk", "open 0700.HK.stk"));
}

TEST(DownloadBatch, CrLfHistoriesAreCachedAsSentAndMerged)
{
    BatchHarness h({"--line-end", "crlf"});
    h.batch->NewChart("ibm");
    ASSERT_TRUE(h.RunUntilIdle());
    const std::string bytes = h.File("ibm.stk");
    EXPECT_EQ(bytes.rfind("Date,Open,High,Low,Close,Volume,Adj. Close*\r\n4-Apr-05,", 0), 0u) << bytes.substr(0, 80);
    CStockData data(h.folder.File("ibm.stk"));
    EXPECT_GT(data.m_records.size(), 500u);
}

// A second New Chart while the first worker still runs: both workers own their
// symbols, both charts open, and every worker ends.
TEST(DownloadBatch, ANewBatchWhileAWorkerRunsIsSafe)
{
    // Every symbol is slow, so that both workers surely still run when counted.
    BatchHarness h({"--slow", "ibm", "--slow", "msft", "--slow", "t", "--slow-ms", "600"});
    h.batch->NewChart("ibm");
    h.batch->NewChart("msft t");
    EXPECT_EQ(h.batch->RunningWorkers(), 2);
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.host.Only("open "), UnorderedElementsAre("open msft.stk", "open t.stk", "open ibm.stk"));
    EXPECT_EQ(h.batch->RunningWorkers(), 0);
    // Each batch's first worker fetched the day's quotes of its own symbols. Which
    // quote file a merge then read depends on the timing of the two workers, but no
    // history got a day twice.
    EXPECT_THAT(h.server.Requests(), ::testing::IsSupersetOf({"/d/quotes.csv?s=ibm&f=sl1d1t1c1ohgv&e=.csv",
                                                              "/d/quotes.csv?s=msft+t&f=sl1d1t1c1ohgv&e=.csv"}));
    for (const char* name : {"ibm.stk", "msft.stk", "t.stk"}) {
        CStockData data(h.folder.File(name));
        ASSERT_GT(data.m_records.size(), 500u) << name;
        EXPECT_NE(std::make_pair(data.GetMonth(0), data.GetDay(0)), std::make_pair(data.GetMonth(1), data.GetDay(1)))
            << name;
    }
}

// A watch-list download asked for while a chart batch runs, or the other way round:
// each keeps its own symbols. Every chart symbol is fetched and opened, no watch
// symbol becomes a chart, and the watch quotes arrive.
TEST(DownloadBatch, AWatchDownloadAndAChartBatchKeepTheirOwnSymbols)
{
    const struct {
        const char* name;
        bool watchFirst;
    } cases[] = {
        {"watch download during a chart batch", false},
        {"chart batch during a watch download", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BatchHarness h;
        if (c.watchFirst)
            h.batch->StartWatchDownload({"IBM", "MSFT"}, QuoteServer::Basic);
        h.batch->NewChart("aaa bbb ccc");
        if (!c.watchFirst)
            h.batch->StartWatchDownload({"IBM", "MSFT"}, QuoteServer::Basic);
        ASSERT_TRUE(h.RunUntilIdle());

        EXPECT_THAT(h.HistorySymbols(), ElementsAre("aaa", "bbb", "ccc"));
        EXPECT_THAT(h.host.Only("open "), ElementsAre("open aaa.stk", "open bbb.stk", "open ccc.stk"));
        EXPECT_THAT(h.host.Only("progress "),
                    ElementsAre("progress open", "progress AAA", "progress BBB", "progress CCC", "progress close"));
        EXPECT_THAT(h.host.Only("quotes arrived"), ElementsAre("quotes arrived"));
        const std::string quotes = h.File("quotes.csv");
        EXPECT_NE(quotes.find("\"IBM\","), std::string::npos) << quotes;
        EXPECT_NE(quotes.find("\"MSFT\","), std::string::npos) << quotes;
        EXPECT_FALSE(std::filesystem::exists(h.folder.File("IBM.stk")));
        EXPECT_TRUE(h.batch->DownloadQueue().empty());
    }
}

} // namespace
