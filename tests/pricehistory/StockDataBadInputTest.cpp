#include "pricehistory/StockData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::string_literals;

namespace {

const std::string kHeader = "Date,Open,High,Low,Close,Volume,Adj. Close*\n";
const std::string kGoodLine = "7-Mar-05,1.5,2,1,1.75,100,1.5\n";

} // namespace

TEST(StockDataBadInput, BinaryGarbageAndNulBytesNeitherCrashNorInventRecords)
{
    TempDir dir;
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(1 + random() % 4096, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        const CStockData garbage(dir.Write("g.stk", kHeader + bytes));
        EXPECT_EQ(garbage.m_loaded, 1);
        for (const CStockRecord& r : garbage.m_records)
            EXPECT_NE(r.m_close, 0.0);
    }
    // A NUL byte ends the line where it stands; the lines around it are read.
    const std::string withNul = kHeader + kGoodLine + "7-Mar-05,1.5,2,1,1.75,1\0\0,1.5\n"s + kGoodLine;
    // Not "nul.stk": Windows takes that name for its null device.
    const CStockData data(dir.Write("nul-bytes.stk", withNul));
    EXPECT_EQ(data.m_records.size(), 2u);
}

TEST(StockDataBadInput, ADayOrYearTooWideForAnIntRejectsItsLine)
{
    // Such a date once became a negative day or year, which the merge then wrote back
    // as a line that no longer loads.
    TempDir dir;
    // 2147483647 is the largest 32-bit int and is accepted; one more is rejected. 4294967299 is
    // 2^32 + 3, which would pass as day 3 if it were cut to 32 bits.
    const CStockData data(dir.Write("wide.stk", kHeader + "3-Mar-99999999999999999999,1.5,2,1,1.75,100,1.5\n" +
                                                    "3-Mar-2147483648,1.5,2,1,1.75,100,1.5\n" +
                                                    "4294967299-Mar-05,1.5,2,1,1.75,100,1.5\n" +
                                                    "31-Mar-2147483647,1.5,2,1,1.75,100,1.5\n" + kGoodLine));
    ASSERT_EQ(data.m_records.size(), 2u);
    EXPECT_EQ(data.m_records[0].m_day, 31);
    EXPECT_EQ(data.m_records[0].m_year, 2147483647);
    EXPECT_EQ(data.m_records[1].m_year, 5);
}

TEST(StockDataBadInput, HugeLinesAndHugeFilesAreReadAsFarAsTheyAreSound)
{
    TempDir dir;
    // 1,048,576 digits without a comma or a dash make one field that is no date, so the line is
    // dropped.
    const std::string oneMegabyteLine(1 << 20, '7');
    const CStockData longLine(dir.Write("long.stk", kHeader + kGoodLine + oneMegabyteLine + "\n" + kGoodLine));
    EXPECT_EQ(longLine.m_records.size(), 2u);
    EXPECT_EQ(longLine.m_loaded, 1);

    // A 1 MB first line is a header that names nothing.
    const CStockData longHeader(dir.Write("longheader.stk", oneMegabyteLine + "\n" + kGoodLine));
    EXPECT_EQ(longHeader.m_hasClose, 0);

    std::string big = kHeader;
    big.reserve(50u << 20);
    while (big.size() < (50u << 20))
        big += kGoodLine;
    const CStockData fifty(dir.Write("big.stk", big));
    EXPECT_EQ(fifty.m_records.size(), (big.size() - kHeader.size()) / kGoodLine.size());
}

TEST(StockDataBadInput, CrOnlyFileReadsEveryLine)
{
    TempDir dir;
    std::string text = "Date,Open,High,Low,Close,Volume,Adj. Close*\r";
    for (int i = 0; i < 1000; ++i)
        text += "7-Mar-05,1.5,2,1,1.75,100,1.5\r";
    const CStockData data(dir.Write("cr.stk", text));
    EXPECT_EQ(data.m_records.size(), 1000u);
}

TEST(StockDataBadInput, UnreadableFileGivesAnEmptyHistory)
{
    TempDir dir;
    // A folder cannot be read as a file.
    const CStockData folder(dir.Path().string());
    // Zero here tells a failed read from a file that merely holds no valid day.
    EXPECT_EQ(folder.m_loaded, 0);
    EXPECT_TRUE(folder.m_records.empty());
}
