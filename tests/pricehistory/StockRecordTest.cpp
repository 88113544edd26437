#include "pricehistory/StockRecord.h"

#include <gtest/gtest.h>

TEST(MonthFromName, FindsNamesAndFragmentsBySubstringSearch)
{
    const struct {
        const char* token;
        int month;
    } cases[] = {
        {"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Jun", 6}, {"Sep", 9}, {"Dec", 12},
        {"Fe", 2},  // a fragment of Feb
        {"anF", 1}, // straddles Jan and Feb: found at position 1
        {"vD", 11}, // straddles Nov and Dec
        {"jan", 0}, // case-sensitive
        {"Foo", 0}, {"JANUARY", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthFromName(c.token), c.month) << c.token;
}

TEST(MonthName, WritesTheThreeLetterNameOfTheStringTable)
{
    EXPECT_STREQ(MonthName(1), "Jan");
    EXPECT_STREQ(MonthName(4), "Apr");
    EXPECT_STREQ(MonthName(12), "Dec");
    EXPECT_STREQ(MonthName(0), "");
    EXPECT_STREQ(MonthName(13), "");
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthFromName(MonthName(month)), month);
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
        EXPECT_EQ(record.m_adjRatio, c.ratio) << c.close << " " << c.adjClose;
    }
}
