/*
 * Runs the crvtool program as a child process inside a temporary folder and judges it from outside
 * by exit code, error text and the files left behind. Most tests start a local quote server first
 * and pass its address with --service, so server and folder must exist before the run. The exit
 * codes checked are 0 when every symbol was saved, 1 when a symbol could not be fetched and 2 for
 * wrong arguments. For the merge test, Load reads a history file twice, once as plain text and
 * once through CStockData, so that the two counts can be compared.
 */
#include "QuoteServerProcess.h"
#include "pricehistory/StockData.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ToolRun = ProgramRun;

// Runs crvtool in the folder.
ToolRun RunCrvtool(const TempDir& folder, const std::vector<std::string>& arguments)
{
    return RunProgram(CRV_TOOL_PROGRAM, arguments, folder.Path());
}

TEST(CrvtoolFetch, FetchesEachSymbolAndReportsIt)
{
    QuoteServerProcess server({"--unknown", "zzz"});
    TempDir folder;

    const ToolRun ok = RunCrvtool(folder, {"fetch", "--service", server.BaseUrl(), "ibm", "msft"});
    EXPECT_EQ(ok.exitCode, 0) << ok.errors;
    EXPECT_EQ(ok.errors, "ibm: saved\nmsft: saved\n");
    // rfind with position 0 can only match at the very start, so a result of 0 means the file
    // begins with this header.
    EXPECT_EQ(ReadFileBytes(folder.File("ibm.stk")).rfind("Date,Open,High,Low,Close,Volume,Adj. Close*", 0), 0u);

    // The failing symbol comes first on purpose: "t: saved" then proves that one failure does not
    // end the run, although it still turns the exit code into 1.
    const ToolRun partly = RunCrvtool(folder, {"fetch", "--service", server.BaseUrl(), "zzz", "t"});
    EXPECT_EQ(partly.exitCode, 1);
    EXPECT_EQ(partly.errors, "crvtool: No data available for zzz\nzzz: failed\nt: saved\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("zzz.stk")));
}

TEST(CrvtoolFetch, UpdateRefreshesTheCachedSymbolsOfTheFolder)
{
    QuoteServerProcess server({"--today", "2005-04-04"});
    TempDir folder;
    folder.Write("IBM.stk", "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1.00,1.00,1.00,1.00,100,1.00\n");

    const ToolRun run = RunCrvtool(folder, {"update", "--service", server.BaseUrl()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "IBM: saved\n");
    // The planted row has the made-up price 1.00, so its absence shows that the service's history
    // replaced the old content instead of being added to it.
    EXPECT_EQ(ReadFileBytes(folder.File("IBM.stk")).find("1-Mar-05,1.00"), std::string::npos);
}

TEST(CrvtoolFetch, AnUnreachableServiceFailsEverySymbolNotFetched)
{
    TempDir folder;
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(UnusedPort());
    const ToolRun run = RunCrvtool(folder, {"fetch", "--service", nowhere, "ibm", "msft"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("Could not reach the quote service at " + nowhere), std::string::npos) << run.errors;
    // A lost connection is reported differently from an unknown symbol: both symbols are listed as
    // "not fetched", not as "failed".
    EXPECT_NE(run.errors.find("ibm: not fetched\nmsft: not fetched\n"), std::string::npos) << run.errors;
}

TEST(CrvtoolFetch, MalformedArgumentsAreAUsageError)
{
    TempDir folder;
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"fetch"},
             {"fetch", "--service"},
             {"update", "extra"},
             {"fetch", "--bogus", "ibm"},
             {"fetch", "--service", "127.0.0.1:8642", "ibm"},
             {"fetch", "--service", "", "ibm"},
             {"update", "--service", "ftp://127.0.0.1"},
             {"fetch", "--service", "http://127.0.0.1:1", "--bogus", "ibm"},
             {"demo", "--service", "nowhere"},
         }) {
        const ToolRun run = RunCrvtool(folder, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.back();
        // A usage error starts with "crvtool" and a space, while a failure at run time starts with
        // "crvtool:".
        EXPECT_EQ(run.errors.rfind("crvtool ", 0), 0u) << run.errors;
    }
    // Checked once after all the cases: wrong arguments must be found before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The data lines of a history file and the days the loader reads from it.
struct Loaded {
    std::size_t lines = 0;
    std::size_t days = 0;
    std::string newest;     // MM/DD/YY
    bool zeroPrice = false; // a line with a price of 0.00
};

// Starting at the first line break skips the header. For "H\nA\nB\n" start goes 1, 3, 5 and the
// loop counts A and B; at 5 nothing follows the break, so it stops.
Loaded Load(const std::string& path)
{
    Loaded loaded;
    const std::string bytes = ReadFileBytes(path);
    std::size_t start = bytes.find('\n');
    while (start != std::string::npos && start + 1 < bytes.size()) {
        const std::size_t end = bytes.find('\n', start + 1);
        // If the last line has no line break, end is npos and the length becomes huge; substr cuts
        // it at the end of the text, and start = npos then ends the loop.
        const std::string line = bytes.substr(start + 1, end - start - 1);
        if (!line.empty() && line != "\r")
            ++loaded.lines;
        // The comma in front keeps a price such as 10.00 from counting as zero.
        loaded.zeroPrice = loaded.zeroPrice || line.find(",0.00,") != std::string::npos;
        start = end;
    }
    const CStockData data(path);
    loaded.days = data.m_records.size();
    loaded.newest = data.GetLatestDateText();
    return loaded;
}

std::vector<std::string> SortedFileNames(const TempDir& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Sorting by character code puts capitals first,
    // which is why UPPER.STK stands before cquotes.csv in the expected list.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of IBM.stk and UPPER.STK, a history answer without a Volume column (SPX) and
// a day's quote without open, high and low (DOW): one file per symbol, whatever the
// case typed; every day of every answer loads after the merge; no line of zero prices.
TEST(CrvtoolFetch, FetchAndUpdateKeepOneFilePerSymbolAndEveryDay)
{
    // The quotes are of today, the day the history requests end on.
    QuoteServerProcess server({"--no-volume", "spx", "--no-day-prices", "dow"});
    TempDir folder;
    const std::string old = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1.00,1.00,1.00,1.00,100,1.00\n";
    folder.Write("IBM.stk", old);
    folder.Write("UPPER.STK", old);

    const ToolRun fetch = RunCrvtool(folder, {"fetch", "--service", server.BaseUrl(), "ibm", "spx", "dow"});
    EXPECT_EQ(fetch.exitCode, 0) << fetch.errors;
    const std::vector<std::string> names = {"IBM.stk", "UPPER.STK", "cquotes.csv", "dow.stk", "quotes3.csv", "spx.stk"};
    EXPECT_EQ(SortedFileNames(folder), names);

    // The same trading days in every answer: the day's quote is one more day on top,
    // except for DOW, whose quote has no open, high and low.
    const Loaded ibm = Load(folder.File("IBM.stk"));
    const Loaded spx = Load(folder.File("spx.stk"));
    const Loaded dow = Load(folder.File("dow.stk"));
    // Guards the comparisons below, which would also hold for nearly empty files.
    EXPECT_GT(dow.days, 500u);
    for (const Loaded* loaded : {&ibm, &spx, &dow}) {
        // Equal counts mean that the loader accepted every data line of the merged file.
        EXPECT_EQ(loaded->days, loaded->lines);
        EXPECT_FALSE(loaded->zeroPrice);
    }
    EXPECT_EQ(ibm.days, dow.days + 1);
    EXPECT_EQ(spx.days, dow.days + 1);
    EXPECT_EQ(ibm.newest, spx.newest);
    EXPECT_NE(ibm.newest, dow.newest);
    // The header still has the columns of the answer: merging the day's quote adds no Volume
    // column.
    EXPECT_EQ(ReadFileBytes(folder.File("spx.stk")).rfind("Date,Open,High,Low,Close,Adj. Close*\r\n", 0), 0u);

    const ToolRun update = RunCrvtool(folder, {"update", "--service", server.BaseUrl()});
    EXPECT_EQ(update.exitCode, 0) << update.errors;
    // The order ignores letter case, since a plain sort would put IBM and UPPER before dow. Names
    // are reported as the files spell them.
    EXPECT_EQ(update.errors, "dow: saved\nIBM: saved\nspx: saved\nUPPER: saved\n");
    EXPECT_EQ(SortedFileNames(folder), names);
    for (const char* file : {"IBM.stk", "UPPER.STK", "spx.stk", "dow.stk"}) {
        const Loaded loaded = Load(folder.File(file));
        // UPPER.STK held a single row until now, so this also proves that the update reached a
        // file with a capital extension.
        EXPECT_GT(loaded.days, 500u) << file;
        EXPECT_EQ(loaded.days, loaded.lines) << file;
        EXPECT_FALSE(loaded.zeroPrice) << file;
    }
}

} // namespace
