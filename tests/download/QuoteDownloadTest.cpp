#include "BatchHarness.h"
#include "watch/QuoteRow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace crv;
using ::testing::ElementsAre;

namespace {

using Strings = std::vector<std::string>;

// A quote for a symbol that no test asks for, so that anything written over the file is noticed.
const std::string kOldQuotes = "\r\n\"OLD\",1.00,0.10";

// Counts each place where the prefix occurs. Callers put CR LF at its start to match only at the
// beginning of a line; this finds the first quote too, because the file opens with an empty line.
// Two quote lines searched for CR LF and a quotation mark give 2, and a line end that closes the
// file is not counted.
int CountLines(const std::string& text, const std::string& prefix)
{
    int count = 0;
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
        ++count;
    return count;
}

TEST(WatchQuotes, BasicServerAnswerIsKeptRawAndConvertedLineByLine)
{
    BatchHarness h;
    h.batch->StartWatchDownload({"IBM", "MSFT", "T"}, QuoteServer::Basic);
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.server.Requests(), ElementsAre("/d/quotes.csv?s=IBM+MSFT+T&f=sl1d1t1c1ohgv&e=.csv"));
    EXPECT_THAT(h.host.events, ElementsAre("watch progress open", "watch progress close", "quotes arrived"));

    // The service ends its lines with CR LF: the raw copy has an empty line between quotes.
    const std::string raw = h.File("quotes2.csv");
    EXPECT_EQ(raw.find('\r'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests what the
    // text begins with.
    EXPECT_EQ(raw.rfind("\"IBM\",", 0), 0u);
    EXPECT_NE(raw.find("\n\n\"MSFT\","), std::string::npos);

    // One 12-field quote line per symbol, after an empty first line.
    const std::string converted = h.File("quotes.csv");
    EXPECT_EQ(converted.rfind("\r\n\"IBM\",", 0), 0u) << converted;
    EXPECT_EQ(CountLines(converted, "\r\n\""), 3);
    // Skips the two characters of the empty first line and takes the text up to the next CR LF.
    // Eleven commas in it then mean twelve fields.
    const std::string ibmLine = converted.substr(2, converted.find("\r\n", 2) - 2);
    EXPECT_EQ(std::count(ibmLine.begin(), ibmLine.end(), ','), 11) << ibmLine;
}

TEST(WatchQuotes, RealTimeQuotesComeFromTheRealTimeServer)
{
    BatchHarness h;
    // A second server process that stands only for the real-time address. The history and basic
    // addresses still lead to the harness's own server, so a request sent to the wrong one shows
    // up in its list.
    QuoteServerProcess realTime({"--today", "2005-04-04"});
    DownloadSettings settings = h.batch->Settings();
    settings.service = QuoteService(h.server.BaseUrl(), h.server.BaseUrl(), realTime.BaseUrl());
    h.batch->SetSettings(settings);

    h.batch->StartWatchDownload({"IBM", "MSFT", "T"}, QuoteServer::RealTime);
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_TRUE(h.server.Requests().empty());
    EXPECT_THAT(realTime.Requests(), ElementsAre("/d/quotes.csv?s=IBM+MSFT+T&f=st5l9c6p4b1a3&e=.csv"));
    const std::string converted = h.File("quotes.csv");
    EXPECT_EQ(CountLines(converted, "\r\n\""), 3);
    const std::string ibmLine = converted.substr(2, converted.find("\r\n", 2) - 2);
    // Real-time lines are longer than basic ones: 17 commas, so 18 fields.
    EXPECT_EQ(std::count(ibmLine.begin(), ibmLine.end(), ','), 17) << ibmLine;
    EXPECT_NE(ibmLine.find(",4:00pm,"), std::string::npos) << ibmLine;
}

// One kind of bad answer: how the server is told to behave, which symbols are asked for and which
// messages the user must see.
struct KeptCase {
    const char* name;
    Strings serverArguments;
    Strings symbols;
    Strings messages;
};

// GoogleTest finds this overload through the type's namespace and prints the case name on failure;
// without it the output would be the raw bytes of the struct.
void PrintTo(const KeptCase& c, std::ostream* out)
{
    *out << c.name;
}

class WatchQuotesKept : public ::testing::TestWithParam<KeptCase> {};

// Answers that are not quote data leave "quotes.csv" as it was; the completion
// message still arrives so the watch window shows the old quotes.
TEST_P(WatchQuotesKept, LeaveTheQuoteFileAsItWas)
{
    const KeptCase& c = GetParam();
    BatchHarness h(c.serverArguments, 1000);
    h.folder.Write("quotes.csv", kOldQuotes);
    h.batch->StartWatchDownload(c.symbols, QuoteServer::Basic);
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_EQ(h.File("quotes.csv"), kOldQuotes);
    EXPECT_EQ(h.prompt.Shown(), c.messages);
    EXPECT_THAT(h.host.events, ElementsAre("watch progress open", "watch progress close", "quotes arrived"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchQuotesKept,
    ::testing::Values(KeptCase{"Oversized", {"--oversized", "IBM"}, {"IBM", "MSFT"}, {"Buffer overrun!"}},
                      KeptCase{"ErrorPage", {"--error-page", "IBM"}, {"IBM"}, {}}, KeptCase{"NoSymbols", {}, {}, {}},
                      KeptCase{"DroppedConnection", {"--drop", "IBM"}, {"IBM"}, {}},
                      KeptCase{"ResetMidBody", {"--reset", "IBM"}, {"IBM", "MSFT"}, {}},
                      KeptCase{"StalledPastTheTimeOut", {"--stall", "IBM"}, {"IBM"}, {}},
                      KeptCase{"ServerErrorWithBody", {"--http-500", "IBM"}, {"IBM"}, {}},
                      KeptCase{"ErrorPageOf80Bytes", {"--error-page", "IBM", "--size", "IBM=80"}, {"IBM"}, {}},
                      KeptCase{"NoLineEnds", {"--no-line-ends", "IBM"}, {"IBM", "MSFT", "T"}, {}},
                      KeptCase{"BinaryGarbage", {"--garbage", "IBM"}, {"IBM", "MSFT"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WatchQuotes, AnUnreachableServerStillEndsTheDownload)
{
    BatchHarness h;
    DownloadSettings settings = h.batch->Settings();
    // Nothing listens on this port, so the connection itself fails and no answer arrives at all.
    settings.service = QuoteService("http://127.0.0.1:" + std::to_string(UnusedPort()));
    h.batch->SetSettings(settings);
    h.folder.Write("quotes.csv", kOldQuotes);
    h.batch->StartWatchDownload({"IBM"}, QuoteServer::Basic);
    ASSERT_TRUE(h.RunUntilIdle());
    EXPECT_EQ(h.File("quotes.csv"), kOldQuotes);
    EXPECT_THAT(h.host.events, ElementsAre("watch progress open", "watch progress close", "quotes arrived"));
    EXPECT_EQ(h.host.statusLines.size(), 1u);
}

// Cancel of either dialog closes both; the chart batch stops after its current symbol.
TEST(WatchQuotes, CancelOfTheWatchDialogAlsoStopsTheChartBatch)
{
    // The delay keeps the chart batch busy with its first symbol when the cancel message is
    // handled.
    BatchHarness h({"--slow", "ibm", "--slow-ms", "700"});
    h.batch->NewChart("ibm msft");
    h.batch->StartWatchDownload({"T"}, QuoteServer::Basic);
    h.queue.Post({WM_CANCEL_DOWNLOAD, 1, std::nullopt, {}, 0});
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_THAT(h.host.Only("open "), ElementsAre("open ibm.stk"));
    // The running request for ibm is completed and its chart opened, but msft is never requested.
    EXPECT_THAT(h.HistorySymbols(), ElementsAre("ibm"));
    EXPECT_EQ(h.host.Only("progress close").size(), 1u);
    EXPECT_EQ(h.host.Only("watch progress close").size(), 1u);
    // The watch download itself is not stopped.
    EXPECT_EQ(h.host.Only("quotes arrived").size(), 1u);
    EXPECT_EQ(CountLines(h.File("quotes.csv"), "\r\n\"T\","), 1);
}

// A second watch download, and a chart batch, while the watch worker still runs: each
// worker owns its symbols, each download ends with its own completion, and the quote
// file is one whole answer, never a mix.
TEST(WatchQuotes, NewDownloadsWhileTheWatchWorkerRunsAreSafe)
{
    // Every symbol is slow, so that all three workers surely still run when counted.
    BatchHarness h({"--slow", "IBM", "--slow", "MSFT", "--slow", "T", "--slow-ms", "600"});
    h.batch->StartWatchDownload({"IBM"}, QuoteServer::Basic);
    h.batch->StartWatchDownload({"MSFT", "T"}, QuoteServer::Basic);
    h.batch->NewChart("t");
    EXPECT_EQ(h.batch->RunningWorkers(), 3);
    ASSERT_TRUE(h.RunUntilIdle());

    EXPECT_EQ(h.host.Only("quotes arrived").size(), 2u);
    EXPECT_EQ(h.host.Only("watch progress open").size(), 1u);
    EXPECT_EQ(h.host.Only("watch progress close").size(), 1u);
    EXPECT_THAT(h.host.Only("open "), ElementsAre("open t.stk"));
    const std::string converted = h.File("quotes.csv");
    const bool ibm = converted.find("\r\n\"IBM\",") != std::string::npos;
    EXPECT_EQ(CountLines(converted, "\r\n\""), ibm ? 1 : 2) << converted;
    EXPECT_EQ(h.batch->RunningWorkers(), 0);
}

TEST(ChartQuotes, TheDayOfTheChartQuotesIsReadBackByTheQuoteRow)
{
    BatchHarness h;
    h.batch->NewChart("ibm");
    ASSERT_TRUE(h.RunUntilIdle());
    CQuoteRow row("IBM", h.folder.File("cquotes.csv"));
    ASSERT_EQ(row.m_quoteSymbol, "IBM");
    // The values do not include the symbol, so index 13 is the fifteenth field of the line. The
    // quotation marks remain part of the value.
    EXPECT_EQ(row.m_values[13], "\"4/4/2005\"");
}

} // namespace
