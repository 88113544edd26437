// crvtool quotes as a program against crv-quoted on loopback.
#include "QuoteServerProcess.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "watch/WatchTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace watchtest;

namespace {

// An item record of the file's layout: version 2, the symbol, the last price, and empty
// fields but for the P/E field's text.
std::string Item(const std::string& symbol, const std::string& last = "", const std::string& pe = "")
{
    return U32(2) + Short(symbol) + Short(last) + std::string(11, '\0') + Short(pe) + std::string(4, '\0');
}

// list.wch as any writer of the layout writes it: "Tech" with IBM, MSFT and ZZZ, then
// "Banks" with C. The numbers: CWatchList 1, Tech 2, CWatchItem 3, items 4 to 6, Banks 7.
std::string TwoLists(const std::string& ibmLast = "", const std::string& ibmPe = "")
{
    return U16(2) + NewClass("CWatchList") + U32(1) + Short("Tech") + U16(3) + NewClass("CWatchItem") +
           Item("IBM", ibmLast, ibmPe) + U16(0x8003) + Item("MSFT") + U16(0x8003) + Item("ZZZ") + U16(0x8001) + U32(1) +
           Short("Banks") + U16(1) + U16(0x8003) + Item("C");
}

std::vector<std::vector<std::string>> Lines(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        lines.push_back(cells);
    }
    return lines;
}

class CrvtoolQuotesTest : public ::testing::Test {
protected:
    ProgramRun Quotes(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "quotes");
        return RunProgram(CRV_TOOL_PROGRAM, arguments, folder.Path(), {"CORVANE_QUOTE_SERVICE"});
    }

    QuoteServerProcess server{{"--unknown", "ZZZ"}};
    TempDir folder;
};

TEST_F(CrvtoolQuotesTest, PrintsEveryItemInListOrderWithItsPercentChange)
{
    ASSERT_TRUE(server.Running());
    const std::string lists = TwoLists();
    folder.Write("list.wch", lists);
    const ProgramRun run = Quotes({"--service", server.BaseUrl(), "--server", "basic"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    const std::vector<std::string> order{"IBM", "MSFT", "ZZZ", "C"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 8u) << run.out;
        EXPECT_EQ(lines[i][0], order[i]);
    }
    for (std::size_t i : {0u, 1u, 3u}) {
        const double last = std::atof(lines[i][1].c_str());
        const double change = std::atof(lines[i][2].c_str());
        char percent[32];
        std::snprintf(percent, sizeof percent, "%+.2f%%", change / (last - change) * 100.0);
        EXPECT_GT(last, 0) << lines[i][0];
        EXPECT_EQ(lines[i][3], std::string(percent) == "+0.00%" || std::string(percent) == "-0.00%" ? "0.00%" : percent)
            << lines[i][0];
    }
    EXPECT_EQ(lines[2], (std::vector<std::string>{"ZZZ", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"}));
    // The quotes are where the program looks for them; the lists are left as they were.
    EXPECT_TRUE(std::filesystem::exists(folder.File("quotes.csv")));
    EXPECT_EQ(ReadFileBytes(folder.File("list.wch")), lists);

    const ProgramRun banks = Quotes({"--service", server.BaseUrl(), "--server", "basic", "--list", "Banks"});
    ASSERT_EQ(banks.exitCode, 0) << banks.errors;
    ASSERT_EQ(Lines(banks.out).size(), 1u);
    EXPECT_EQ(Lines(banks.out)[0][0], "C");

    const ProgramRun realTime = Quotes({"--service", server.BaseUrl(), "--server", "real-time", "--list", "Tech"});
    ASSERT_EQ(realTime.exitCode, 0) << realTime.errors;
    const auto rows = Lines(realTime.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 7u);
    EXPECT_EQ(rows[0][3].back(), '%') << "the server's percent";
}

TEST_F(CrvtoolQuotesTest, AnAlertThatFiresIsPrintedAndSavedSpent)
{
    ASSERT_TRUE(server.Running());
    // IBM last seen at 1.00 with an alert above 2: every made-up price is above that.
    folder.Write("list.wch", TwoLists("1.00", "crv-alert above=2"));
    const ProgramRun run = Quotes({"--service", server.BaseUrl(), "--server", "basic"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[4][0], "alert");
    EXPECT_EQ(lines[4][1], "Tech");
    EXPECT_EQ(lines[4][2], "IBM");
    EXPECT_EQ(lines[4][3].rfind("IBM rose to " + lines[0][1] + ", at or above the alert level 2", 0), 0u)
        << lines[4][3];

    const ProgramRun listed = RunProgram(CRV_TOOL_PROGRAM, {"watch", "list.wch"}, folder.Path());
    EXPECT_NE(listed.out.find("alert IBM above 2 (fired)\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("list Banks\nitem C"), std::string::npos) << "the other list is kept";

    const ProgramRun again = Quotes({"--service", server.BaseUrl(), "--server", "basic"});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(Lines(again.out).size(), 4u) << "spent: said once";
}

TEST_F(CrvtoolQuotesTest, BadOptionsAndAFailedServiceWriteNothing)
{
    ASSERT_TRUE(server.Running());
    const std::string lists = TwoLists();
    folder.Write("list.wch", lists);
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--server", "fast"},
        {"--service", "ftp://127.0.0.1"},
        {"--service"},
        {"IBM"},
        {"--service", server.BaseUrl(), "--list", "Nope"},
    };
    for (const auto& arguments : bad) {
        const ProgramRun run = Quotes(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0] << ": " << run.errors;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.errors.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("quotes.csv")));

    const ProgramRun down =
        Quotes({"--service", "http://127.0.0.1:" + std::to_string(UnusedPort()), "--server", "basic"});
    EXPECT_EQ(down.exitCode, 1);
    EXPECT_EQ(down.out, "");
    EXPECT_NE(down.errors.find("the quote service failed"), std::string::npos) << down.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.File("quotes.csv")));
    EXPECT_EQ(ReadFileBytes(folder.File("list.wch")), lists);

    const ProgramRun help = Quotes({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: crvtool quotes ", 0), 0u) << help.out;
}

} // namespace
