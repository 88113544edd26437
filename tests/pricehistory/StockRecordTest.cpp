#include "pricehistory/StockRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(MonthFromName, FindsNamesAndFragmentsBySubstringSearch)
{
    const struct {
        const char* token;
        int month;
    } cases[] = {
        {"Jan", 1}, {"Feb", 2},     {"Mar", 3}, {"Jun", 6}, {"Sep", 9}, {"Dec", 12}, {"Fe", 2}, // a fragment of Feb
        {"anF", 1}, // straddles Jan and Feb: found at position 1
        {"vD", 11}, // straddles Nov and Dec
        {"jan", 0}, // case-sensitive
        {"Foo", 0}, {"JANUARY", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::MonthFromName(c.token), c.month) << c.token;
}

TEST(MonthName, WritesTheThreeLetterNameOfTheStringTable)
{
    EXPECT_STREQ(crv::MonthName(1), "Jan");
    EXPECT_STREQ(crv::MonthName(4), "Apr");
    EXPECT_STREQ(crv::MonthName(12), "Dec");
    EXPECT_STREQ(crv::MonthName(0), "");
    EXPECT_STREQ(crv::MonthName(13), "");
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(crv::MonthFromName(crv::MonthName(month)), month);
}

TEST(StockRecord, AdjustmentRatioIsExactlyOneUnlessBothClosesAreNonZero)
{
    const struct {
        double close, adjClose, ratio;
    } cases[] = {
        {50.0, 25.0, 0.5},
        {50.0, 0.0, 1.0},
        {0.0, 25.0, 1.0},
        {0.0, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        CStockRecord record;
        record.m_close = c.close;
        record.m_adjClose = c.adjClose;
        record.SetAdjustmentRatio();
        // An exact comparison of doubles works here because 0.5 and 1.0 have exact binary forms.
        EXPECT_EQ(record.m_adjRatio, c.ratio) << c.close << " " << c.adjClose;
    }
}

// The year is reduced to its last two digits, so 2005 and 5 both give 05. The price 1.005 prints
// as 1.00 because the nearest double lies just below it, and the volume 3000000000 needs more than
// 32 bits.
TEST(FormatCsvLine, WritesTheStkLineWithTwoDecimalsAndATwoDigitYear)
{
    const struct {
        int month, day, year;
        double open, high, low, close;
        std::int64_t volume;
        double adjClose;
        const char* line;
    } cases[] = {
        {4, 1, 2005, 25.5, 26, 25.25, 25.75, 1200, 25.75, "1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75\n"},
        {4, 1, 5, 25.5, 26, 25.25, 25.75, 1200, 25.75, "1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75\n"},
        {12, 9, 1999, 1.005, 2.999, 0.001, 1.5, 0, 1.25, "9-Dec-99,1.00,3.00,0.00,1.50,0,1.25\n"},
        {1, 15, 2000, 10, 10, 10, 10, 3000000000LL, 10, "15-Jan-00,10.00,10.00,10.00,10.00,3000000000,10.00\n"},
    };
    for (const auto& c : cases) {
        CStockRecord record;
        record.m_month = c.month;
        record.m_day = c.day;
        record.m_year = c.year;
        record.m_open = c.open;
        record.m_high = c.high;
        record.m_low = c.low;
        record.m_close = c.close;
        record.m_volume = c.volume;
        record.m_adjClose = c.adjClose;
        EXPECT_EQ(record.FormatCsvLine(), c.line);
    }
}

TEST(FormatCsvLine, WritesAHugePriceWhole)
{
    // Lines were once cut at 511 characters, losing the end of the record and its line end.
    CStockRecord record;
    record.m_month = 4;
    record.m_day = 1;
    record.m_year = 5;
    record.m_open = record.m_high = record.m_close = 1e300;
    record.m_low = 1;
    record.m_volume = 5;
    record.m_adjClose = 1;
    const std::string line = record.FormatCsvLine();
    // 1e300 has 301 digits before the decimal point, and three prices hold it, which makes at
    // least 903 characters.
    ASSERT_GT(line.size(), 900u);
    EXPECT_EQ(line.substr(0, 10), "1-Apr-05,1");
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 6);
    // These last 11 characters start with the decimals of the huge close, so they show that the
    // fields after it survive.
    EXPECT_EQ(line.substr(line.size() - 11), ".00,5,1.00\n");
}
