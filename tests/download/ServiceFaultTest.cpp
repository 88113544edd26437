#include "BatchHarness.h"
#include "download/HistoryDownload.h"
#include "download/HttpClient.h"
#include "pricehistory/StockData.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace crv;
using ::testing::ElementsAre;

namespace {

using Strings = std::vector<std::string>;

// A cached history whose newest day is the day of the test, so the day's quote adds
// nothing to it: whatever a fault does to the file shows.
const std::string kCachedHistory = "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                                   "4-Apr-05,90.00,91.00,89.00,90.50,1000,90.50\n"
                                   "1-Apr-05,89.00,90.00,88.00,89.50,1200,89.50\n";
// The day's quotes of an earlier batch, without the symbol under test.
const std::string kOldChartQuotes = "\r\n\"OLD\",1.00,0.10,1.00,,1.10,0.90,,,,,100,,,\"4/1/2005\"";
const std::string kOldWatchQuotes = "\r\n\"OLD\",1.00,0.10";

const char* const kNoData = "No data available for zzz";
const char* const kOverran = "File overran buffer -- not cached";

enum class Command { NewChart, UpdateAll };

void PrintTo(Command command, std::ostream* out)
{
    *out << (command == Command::NewChart ? "New Chart" : "Update All");
}

struct HistoryFault {
    const char* name;
    Strings serverArguments; // empty name: nothing listens at all
    bool refused;
    Strings messages;
    bool chartQuotesKept; // false where the quotes answer is sound and replaces them
    bool networkError;    // the batch stops silently, naming the service
};

void PrintTo(const HistoryFault& c, std::ostream* out)
{
    *out << c.name;
}

const HistoryFault kHistoryFaults[] = {
    {"Refused", {}, true, {}, true, true},
    {"ResetMidBody", {"--reset", "zzz"}, false, {}, true, true},
    {"StalledPastTheTimeOut", {"--stall", "zzz"}, false, {}, true, true},
    {"ServerErrorWithBody", {"--http-500", "zzz"}, false, {kNoData}, true, false},
    {"ErrorPageOf80Bytes", {"--error-page", "zzz", "--size", "zzz=80"}, false, {kNoData}, true, false},
    {"ExactlyTheBufferSize", {"--size", "zzz=50000"}, false, {kOverran}, false, false},
    {"NoLineEnds", {"--no-line-ends", "zzz"}, false, {kNoData}, false, false},
    {"BinaryGarbage", {"--garbage", "zzz"}, false, {kNoData}, true, false},
};

class HistoryServiceFault : public ::testing::TestWithParam<std::tuple<HistoryFault, Command>> {};

// New Chart and Update All of a cached symbol whose chart is open: whatever the service
// does wrong, the cached history and the day's quotes stay as they were, the open chart
// is at most reloaded from the unchanged file, and the batch ends.
TEST_P(HistoryServiceFault, KeepsTheCacheAndTheOpenChart)
{
    const auto& [fault, command] = GetParam();
    BatchHarness h(fault.serverArguments, 1000);
    ASSERT_TRUE(h.server.Running());
    if (fault.refused) {
        DownloadSettings settings = h.batch->Settings();
        settings.service = QuoteService("http://127.0.0.1:" + std::to_string(UnusedPort()));
        h.batch->SetSettings(settings);
    }
    h.folder.Write("zzz.stk", kCachedHistory);
    h.folder.Write("cquotes.csv", kOldChartQuotes);
    h.host.openCharts.insert("ZZZ");

    if (command == Command::NewChart)
        h.batch->NewChart("zzz");
    else
        h.batch->UpdateAll();
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_EQ(h.File("zzz.stk"), kCachedHistory);
    if (fault.chartQuotesKept)
        EXPECT_EQ(h.File("cquotes.csv"), kOldChartQuotes);
    else
        EXPECT_NE(h.File("cquotes.csv").find("\r\n\"ZZZ\","), std::string::npos);
    EXPECT_EQ(h.prompt.Shown(), fault.messages);
    EXPECT_TRUE(h.host.Only("open ").empty());
    if (fault.networkError) {
        EXPECT_TRUE(h.host.Only("reload ").empty());
        // One line for the day's quotes, one for the history.
        ASSERT_EQ(h.host.statusLines.size(), 2u);
        for (const std::string& line : h.host.statusLines)
            EXPECT_NE(line.find("Could not reach the quote service"), std::string::npos) << line;
    } else {
        // The old file is refreshed like a fresh one; it did not change.
        EXPECT_THAT(h.host.Only("reload "), ElementsAre("reload zzz"));
    }
    EXPECT_EQ(h.host.Only("progress close").size(), 1u);
    EXPECT_EQ(h.batch->RunningWorkers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, HistoryServiceFault,
                         ::testing::Combine(::testing::ValuesIn(kHistoryFaults),
                                            ::testing::Values(Command::NewChart, Command::UpdateAll)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Command::NewChart ? "_NewChart" : "_UpdateAll");
                         });

// The whole body of an answer, as the service sends it.
std::string FetchBody(const std::string& url)
{
    HttpClient client;
    if (client.OpenUrl(url))
        return {};
    std::string body;
    char piece[4096];
    HttpError error;
    while (const std::size_t n = client.Read(piece, sizeof piece, error))
        body.append(piece, n);
    return error ? std::string() : body;
}

// A history must fit in 49,999 bytes, one byte less than the receive buffer: an
// answer of exactly that size is cached byte for byte, one of 50,000 is not cached.
// The chart quotes have no such limit.
TEST(HistoryAnswerSize, FitsUpTo49999BytesAndOverrunsAt50000)
{
    for (const std::size_t size : {std::size_t{49999}, std::size_t{50000}}) {
        SCOPED_TRACE(size);
        BatchHarness h({"--size", "zzz=" + std::to_string(size)});
        const std::string url = h.batch->Settings().service.HistoryUrl("zzz", h.batch->Settings().today());
        const std::string answer = FetchBody(url);
        ASSERT_EQ(answer.size(), size);

        // The download itself, into a file of its own (the batch merges the day into its file).
        const HistoryRequest direct{"zzz", url, h.folder.File("direct.stk"), h.server.BaseUrl(), {}, std::nullopt, {}};
        const HistoryResult result = FetchHistory(direct);

        const std::string old = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1,1,1,1,100,1\n";
        h.folder.Write("zzz.stk", old);
        h.batch->NewChart("zzz");
        ASSERT_TRUE(h.RunUntilIdle());
        EXPECT_EQ(h.File("quotes3.csv").size(), size) << "the chart quotes are kept whole";
        EXPECT_THAT(h.host.Only("open "), ElementsAre("open zzz.stk"));
        if (size == 49999) {
            EXPECT_EQ(result.outcome, HistoryOutcome::Cached);
            EXPECT_EQ(h.File("direct.stk"), answer);
            EXPECT_TRUE(h.prompt.Shown().empty());
            // Every day of the answer and the day's quote on top: as many as the answer
            // has lines (of six commas each) with the column names.
            const auto lines = static_cast<std::size_t>(std::count(answer.begin(), answer.end(), ',')) / 6;
            EXPECT_EQ(CStockData(h.folder.File("zzz.stk")).m_records.size(), lines);
        } else {
            EXPECT_EQ(result.outcome, HistoryOutcome::Overran);
            EXPECT_FALSE(std::filesystem::exists(h.folder.File("direct.stk")));
            EXPECT_THAT(h.prompt.Shown(), ElementsAre(kOverran));
            // The old history is kept; only the day's quote was added on top.
            CStockData kept(h.folder.File("zzz.stk"));
            ASSERT_EQ(kept.m_records.size(), 2u);
            EXPECT_EQ(kept.GetMonth(1), 3);
            EXPECT_EQ(kept.GetDay(1), 1);
        }
    }
}

// The watch-list answer must fit in 49,999 bytes too: at 50,000 "Buffer overrun!" and
// nothing is written.
TEST(WatchAnswerSize, FitsUpTo49999BytesAndOverrunsAt50000)
{
    for (const std::size_t size : {std::size_t{49999}, std::size_t{50000}}) {
        SCOPED_TRACE(size);
        BatchHarness h({"--size", "IBM=" + std::to_string(size)});
        h.folder.Write("quotes.csv", kOldWatchQuotes);
        h.batch->StartWatchDownload({"IBM", "MSFT"}, QuoteServer::Basic);
        ASSERT_TRUE(h.RunUntilIdle());
        if (size == 49999) {
            EXPECT_TRUE(h.prompt.Shown().empty());
            EXPECT_EQ(h.File("quotes2.csv").size(), size);
            EXPECT_EQ(h.File("quotes.csv").rfind("\r\n\"IBM\",", 0), 0u);
        } else {
            EXPECT_THAT(h.prompt.Shown(), ElementsAre("Buffer overrun!"));
            EXPECT_EQ(h.File("quotes.csv"), kOldWatchQuotes);
            EXPECT_FALSE(std::filesystem::exists(h.folder.File("quotes2.csv")));
        }
        EXPECT_THAT(h.host.events, ElementsAre("watch progress open", "watch progress close", "quotes arrived"));
    }
}

// The day's quotes are fetched by the batch's worker: New Chart returns before a slow
// service has answered them, and Cancel is handled meanwhile.
TEST(ChartQuotes, AreFetchedWithoutHoldingUpTheMainThread)
{
    BatchHarness h({"--slow", "zzz", "--slow-ms", "1500"});
    h.batch->NewChart("zzz");
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("quotes3.csv"))) << "New Chart waited for the quotes";
    ASSERT_TRUE(h.batch->ProgressDialogOpen());
    h.queue.Post({WM_CANCEL_DOWNLOAD, 0, std::nullopt, {}, 0});
    ASSERT_TRUE(
        h.queue.DispatchOne([&](const WindowMessage& m) { h.batch->Dispatch(m); }, std::chrono::milliseconds(1000)));
    EXPECT_FALSE(h.batch->ProgressDialogOpen());
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("quotes3.csv")));

    // The running symbol still opens when its download ends.
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_THAT(h.host.Only("open "), ElementsAre("open zzz.stk"));
    EXPECT_NE(h.File("cquotes.csv").find("\r\n\"ZZZ\","), std::string::npos);
}

} // namespace
