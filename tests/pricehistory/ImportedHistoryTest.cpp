#include "pricehistory/ImportedHistory.h"
#include "pricehistory/StockData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The year of a record as the loader keeps it: two digits for 1950..2049, else four.
int FullYear(int year)
{
    if (year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

const char* const kFixtures[] = {"yahoo-iso.csv",      "alphavantage-newest-first.csv", "bulk-ascii.txt",
                                 "nasdaq-us.csv",      "european-semicolon.csv",        "tab-day-month-year.txt",
                                 "close-only-1948.csv"};

TEST(ImportedHistory, EveryDayWrittenReadsBackThroughTheLoaderAsTheSourceRow)
{
    TempDir dir;
    for (const char* file : kFixtures) {
        SCOPED_TRACE(file);
        const crv::PriceFileImport read =
            crv::ImportPriceFile(ReadFileBytes(FixturePath(std::string("import/") + file)));
        ASSERT_FALSE(read.Refused()) << read.RefusalText();
        const std::string path = dir.File("TEST.stk");
        ASSERT_FALSE(crv::WriteImportedHistory(path, read));
        const CStockData loaded(path);
        EXPECT_EQ(loaded.m_loaded, 1);
        EXPECT_EQ(loaded.m_hasOpen + loaded.m_hasHigh + loaded.m_hasLow + loaded.m_hasClose, 4);
        EXPECT_EQ(loaded.m_hasVolume, read.columns.volume ? 1 : 0);
        EXPECT_EQ(loaded.m_hasAdjClose, read.columns.adjClose ? 1 : 0);
        ASSERT_EQ(loaded.m_records.size(), read.days.size());
        for (std::size_t i = 0; i < read.days.size(); ++i) {
            const CStockRecord& record = loaded.m_records[i];
            const crv::HistoryDay& day = read.days[i];
            EXPECT_EQ(FullYear(record.m_year), day.year);
            EXPECT_EQ(record.m_month, day.month);
            EXPECT_EQ(record.m_day, day.day);
            EXPECT_EQ(record.m_open, day.open);
            EXPECT_EQ(record.m_high, day.high);
            EXPECT_EQ(record.m_low, day.low);
            EXPECT_EQ(record.m_close, day.close);
            EXPECT_EQ(record.m_volume, day.volume);
            EXPECT_EQ(record.m_adjClose, day.adjClose);
        }
    }
}

TEST(ImportedHistory, ARefusedFileWritesNothingAndKeepsTheOldHistory)
{
    TempDir dir;
    const std::string path = dir.Write("IBM.stk", "the old history\r\n");
    const crv::PriceFileImport read =
        crv::ImportPriceFile(ReadFileBytes(FixturePath("import/refused-impossible-date.csv")));
    ASSERT_TRUE(read.Refused());
    const crv::FileError error = crv::WriteImportedHistory(path, read);
    EXPECT_TRUE(error);
    EXPECT_NE(error.message.find("line 4"), std::string::npos) << error.message;
    EXPECT_EQ(ReadFileBytes(path), "the old history\r\n");
}

TEST(ImportedHistory, TheTargetIsTheSymbolsFileInAnyLetterCase)
{
    TempDir dir;
    const crv::ImportedHistory fresh = crv::ImportTarget(dir.Path().string(), "IBM");
    EXPECT_FALSE(fresh.replaces);
    EXPECT_EQ(std::filesystem::path(fresh.path).filename(), "IBM.stk");
    dir.Write("ibm.STK", "old");
    const crv::ImportedHistory existing = crv::ImportTarget(dir.Path().string(), "IBM");
    EXPECT_TRUE(existing.replaces);
    EXPECT_EQ(std::filesystem::path(existing.path).filename(), "ibm.STK");
}

TEST(ImportedHistory, TheDefaultSymbolIsTheFileNameWithoutItsExtensionUpperCased)
{
    const struct {
        const char* path;
        const char* symbol;
    } cases[] = {
        {"/home/me/Downloads/ibm.csv", "IBM"},
        {"ibm.us.txt", "IBM.US"},
        {"C:\\data\\^spx.txt", "^SPX"},
        {"prices", "PRICES"},
        {"dir.d/msft", "MSFT"},
        {"/tmp/.csv", ".CSV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::DefaultImportSymbol(c.path), c.symbol) << c.path;
}

TEST(ImportedHistory, ASymbolMustNameAFileOfTheDataFolder)
{
    for (const char* good : {"IBM", "^SPX", "BRK.B", "ibm", "BTC-USD", "CON1", "NULL"})
        EXPECT_EQ(crv::CheckImportSymbol(good), "") << good;
    for (const char* bad : {"", "IBM MSFT", "a/b", "a\\b", "c:", "x*", "q?", "\"x\"", "<x>", "a|b", ".IBM", "IBM.",
                            "con", "Nul", "COM1", "lpt9", "a\tb"})
        EXPECT_NE(crv::CheckImportSymbol(bad), "") << bad;
}

} // namespace
