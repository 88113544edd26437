#include "pricehistory/PriceFileImport.h"
#include "pricehistory/StockData.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

ProgramRun RunCrvtool(const TempDir& folder, const std::vector<std::string>& arguments)
{
    return RunProgram(CRV_TOOL_PROGRAM, arguments, folder.Path());
}

int FullYear(int year)
{
    if (year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

std::string Fixture(const std::string& name)
{
    return FixturePath("import/" + name);
}

TEST(CrvtoolImport, EachFormBecomesAHistoryWhoseDaysAreTheSourceRows)
{
    const struct {
        const char* file;
        const char* symbol;
    } cases[] = {
        {"yahoo-iso.csv", "YAHOO-ISO"},
        {"alphavantage-newest-first.csv", "ALPHAVANTAGE-NEWEST-FIRST"},
        {"bulk-ascii.txt", "BULK-ASCII"},
        {"nasdaq-us.csv", "NASDAQ-US"},
        {"european-semicolon.csv", "EUROPEAN-SEMICOLON"},
        {"tab-day-month-year.txt", "TAB-DAY-MONTH-YEAR"},
        {"close-only-1948.csv", "CLOSE-ONLY-1948"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir folder;
        const ProgramRun run = RunCrvtool(folder, {"import", Fixture(c.file)});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.errors.find(std::string(c.symbol) + ": "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("written to " + std::string(c.symbol) + ".stk"), std::string::npos) << run.errors;
        if (std::string(c.file) == "yahoo-iso.csv") {
            EXPECT_NE(run.errors.find("1 row of null left out"), std::string::npos) << run.errors;
        }

        const crv::PriceFileImport source = crv::ImportPriceFile(ReadFileBytes(Fixture(c.file)));
        const CStockData written(folder.File(std::string(c.symbol) + ".stk"));
        ASSERT_EQ(written.m_loaded, 1);
        ASSERT_EQ(written.m_records.size(), source.days.size());
        for (std::size_t i = 0; i < source.days.size(); ++i) {
            const CStockRecord& r = written.m_records[i];
            const crv::HistoryDay& d = source.days[i];
            EXPECT_EQ(FullYear(r.m_year) * 10000 + r.m_month * 100 + r.m_day, d.year * 10000 + d.month * 100 + d.day);
            EXPECT_EQ(r.m_open, d.open);
            EXPECT_EQ(r.m_high, d.high);
            EXPECT_EQ(r.m_low, d.low);
            EXPECT_EQ(r.m_close, d.close);
            EXPECT_EQ(r.m_volume, d.volume);
            EXPECT_EQ(r.m_adjClose, d.adjClose);
        }
    }
}

TEST(CrvtoolImport, TheSymbolCanBeGivenAndAnOlderFileOfItIsReplaced)
{
    TempDir folder;
    folder.Write("ibm.stk", "Date,Close\r\n1-Mar-24,5\r\n");
    const ProgramRun run = RunCrvtool(folder, {"import", "--symbol", "IBM", Fixture("nasdaq-us.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("IBM: 3 days (MM/DD/YYYY, newest first) replaced ibm.stk"), std::string::npos)
        << run.errors;
    EXPECT_EQ(CStockData(folder.File("ibm.stk")).m_records.size(), 3u);
    // The symbol's file in the letter case it had, no second one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(CrvtoolImport, ARefusedFileNamesItsLineAndWritesNothing)
{
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"refused-impossible-date.csv", "refused-impossible-date.csv: line 4: the date \"2023-02-30\" does not exist"},
        {"refused-us-impossible-date.csv",
         "refused-us-impossible-date.csv: line 3: the date \"13/45/2020\" does not exist"},
        {"refused-no-close.csv", "line 1: the header names no Close column"},
        {"refused-not-a-number.csv", "line 3: the Close \"n/a\" is not a number"},
        {"refused-duplicate-date.csv", "line 4: the date of this row is on line 2 too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir folder;
        const std::string old = folder.Write("OLD.stk", "Date,Close\r\n1-Mar-24,5\r\n");
        const ProgramRun run = RunCrvtool(folder, {"import", "--symbol", "OLD", Fixture(c.file)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("nothing written"), std::string::npos) << run.errors;
        EXPECT_EQ(ReadFileBytes(old), "Date,Close\r\n1-Mar-24,5\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }
}

TEST(CrvtoolImport, WrongArgumentsExitTwoAndAMissingFileOne)
{
    TempDir folder;
    const std::string file = Fixture("nasdaq-us.csv");
    const std::vector<std::vector<std::string>> wrong = {
        {"import"},
        {"import", file, "--symbol"},
        {"import", file, "--symbol", "A/B"},
        {"import", file, "--symbol", ""},
        {"import", file, "--symbol", "A", "--symbol", "B"},
        {"import", file, file},
        {"import", file, "--days", "5"},
    };
    for (const auto& arguments : wrong) {
        const ProgramRun run = RunCrvtool(folder, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.size() << ": " << run.errors;
        EXPECT_NE(run.errors.find("crvtool import: "), std::string::npos) << run.errors;
    }
    const ProgramRun missing = RunCrvtool(folder, {"import", "no-such-file.csv"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("no-such-file.csv: cannot be read"), std::string::npos) << missing.errors;
    // A file whose name gives no symbol asks for one.
    const std::string unnamed = folder.Write("my prices.csv", ReadFileBytes(file));
    const ProgramRun blank = RunCrvtool(folder, {"import", unnamed});
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_NE(blank.errors.find("--symbol"), std::string::npos) << blank.errors;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    const ProgramRun help = RunCrvtool(folder, {"import", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: crvtool import FILE [--symbol SYMBOL]", 0), 0u) << help.out;
}

} // namespace
