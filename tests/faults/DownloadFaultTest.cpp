#include "BatchHarness.h"
#include "FileFaultCases.h"
#include "watch/QuoteRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

constexpr char kOldHistory[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                               "1-Mar-05,90.00,91.00,89.00,90.50,1000,90.50\n";
constexpr char kOldQuotes[] = "\r\n\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900";

// Decided before the quote server is started: stopping it at once can catch it
// between binding its port and serving, where it misses the signal.
#define SKIP_WHERE_READ_ONLY_FOLDERS_ARE_IGNORED()                                                                     \
    if (GetParam() == WriteFault::ReadOnlyFolder && !ReadOnlyFolderSkipReason().empty())                               \
    GTEST_SKIP() << ReadOnlyFolderSkipReason()

// The first data line of a history file.
std::string NewestLine(const std::string& bytes)
{
    const std::size_t start = bytes.find('\n') + 1;
    return bytes.substr(start, bytes.find_first_of("\r\n", start) - start);
}

class HistoryCacheFault : public ::testing::TestWithParam<WriteFault> {};

// The downloaded history cannot replace the cached file: one message, the old file
// stays as it was (no day's quote put on top of it), the old chart is still shown,
// and the batch stops instead of failing the same way for every further symbol.
TEST_P(HistoryCacheFault, KeepsTheOldFileTellsOnceAndStopsTheBatch)
{
    SKIP_WHERE_READ_ONLY_FOLDERS_ARE_IGNORED();
    BatchHarness h;
    ASSERT_TRUE(h.server.Running());
    const std::string path = h.folder.Write("ibm.stk", kOldHistory);
    WriteFaultSetup fault(GetParam(), path);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();

    h.batch->NewChart("ibm msft");
    ASSERT_TRUE(h.RunUntilIdle());

    const std::vector<std::string> messages = h.prompt.Shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Could not save the data for ibm: ", 0), 0u) << messages[0];
    EXPECT_TRUE(fault.TargetUnchanged());
    EXPECT_TRUE(LeftoverTemporaries(h.folder.Path()).empty());
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("ibm"));
    EXPECT_TRUE(h.batch->DownloadQueue().empty());
    EXPECT_FALSE(h.batch->ProgressDialogOpen());
    EXPECT_EQ(CountContaining(h.host.statusLines, "Could not add the day's quote"), 0);
    if (GetParam() == WriteFault::TargetIsFolder)
        EXPECT_TRUE(h.host.Only("open ").empty());
    else
        EXPECT_THAT(h.host.Only("open "), ElementsAre("open ibm.stk"));
}

INSTANTIATE_TEST_SUITE_P(Faults, HistoryCacheFault, ::testing::ValuesIn(AllWriteFaults()),
                         [](const auto& info) { return std::string(WriteFaultName(info.param)); });

// The download was saved but the day's quote cannot be merged into it: one status
// line, no message box, the file as downloaded, and the batch goes on.
TEST(LatestQuoteMergeInBatch, AFailedMergeIsOneStatusLineAndTheBatchGoesOn)
{
    for (const crv::FileFaultKind kind :
         {crv::FileFaultKind::NoSpace, crv::FileFaultKind::SyncFails, crv::FileFaultKind::RenameFails}) {
        SCOPED_TRACE(static_cast<int>(kind));
        BatchHarness h;
        ASSERT_TRUE(h.server.Running());
        crv::FileFault merge;
        merge.kind = kind;
        merge.failAfterBytes = 20;
        merge.pathSuffix = h.folder.File("ibm.stk");
        merge.passFirst = 1; // the download itself is written
        crv::ScopedFileFault hook(merge);

        h.batch->NewChart("ibm msft");
        ASSERT_TRUE(h.RunUntilIdle());

        EXPECT_TRUE(h.prompt.Shown().empty());
        ASSERT_EQ(h.host.statusLines.size(), 1u);
        EXPECT_EQ(h.host.statusLines[0].rfind("Could not add the day's quote to ", 0), 0u) << h.host.statusLines[0];
        EXPECT_EQ(NewestLine(h.File("ibm.stk")).rfind("1-Apr-05,", 0), 0u) << "the service's history, unmerged";
        EXPECT_EQ(NewestLine(h.File("msft.stk")).rfind("4-Apr-05,", 0), 0u);
        EXPECT_THAT(h.host.Only("open "), ElementsAre("open ibm.stk", "open msft.stk"));
        EXPECT_TRUE(LeftoverTemporaries(h.folder.Path()).empty());
    }
}

class ChartQuotesFault : public ::testing::TestWithParam<WriteFault> {};

// "cquotes.csv" cannot be replaced at the start of a batch: one status line, the old
// file stays, and the charts are still fetched and opened.
TEST_P(ChartQuotesFault, KeepsTheOldQuotesWithOneStatusLine)
{
    SKIP_WHERE_READ_ONLY_FOLDERS_ARE_IGNORED();
    BatchHarness h;
    ASSERT_TRUE(h.server.Running());
    const std::string path = h.folder.Write("cquotes.csv", kOldQuotes);
    WriteFaultSetup fault(GetParam(), path);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();

    h.batch->NewChart("ibm");
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_EQ(CountContaining(h.host.statusLines, "Could not save the day's quotes: "), 1);
    EXPECT_TRUE(fault.TargetUnchanged());
    EXPECT_TRUE(LeftoverTemporaries(h.folder.Path()).empty());
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("ibm"));
    if (GetParam() == WriteFault::ReadOnlyFolder) {
        // Nothing can be written there: the history is the one message box.
        EXPECT_EQ(h.prompt.Shown().size(), 1u);
    } else {
        EXPECT_TRUE(h.prompt.Shown().empty());
        EXPECT_THAT(h.host.Only("open "), ElementsAre("open ibm.stk"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ChartQuotesFault, ::testing::ValuesIn(AllWriteFaults()),
                         [](const auto& info) { return std::string(WriteFaultName(info.param)); });

class WatchQuotesFault : public ::testing::TestWithParam<WriteFault> {};

// "quotes.csv" cannot be replaced after a watch-list download: one status line, no
// message box, the old quotes stay for the watch window to show with their old time.
TEST_P(WatchQuotesFault, KeepsTheOldQuotesWithOneStatusLine)
{
    SKIP_WHERE_READ_ONLY_FOLDERS_ARE_IGNORED();
    BatchHarness h;
    ASSERT_TRUE(h.server.Running());
    const std::string path = h.folder.Write("quotes.csv", kOldQuotes);
    WriteFaultSetup fault(GetParam(), path);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();

    h.batch->StartWatchDownload({"IBM", "MSFT"}, crv::QuoteServer::Basic);
    ASSERT_TRUE(h.RunUntilIdle());

    ASSERT_EQ(h.host.statusLines.size(), 1u);
    EXPECT_EQ(h.host.statusLines[0].rfind("Could not save the quotes: ", 0), 0u) << h.host.statusLines[0];
    EXPECT_TRUE(h.prompt.Shown().empty());
    EXPECT_THAT(h.host.Only("quotes arrived"), ElementsAre("quotes arrived"));
    EXPECT_TRUE(fault.TargetUnchanged());
    EXPECT_TRUE(LeftoverTemporaries(h.folder.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, WatchQuotesFault, ::testing::ValuesIn(AllWriteFaults()),
                         [](const auto& info) { return std::string(WriteFaultName(info.param)); });

} // namespace
