#include "views/DateLabels.h"

#include "pricehistory/StockData.h"

#include <gtest/gtest.h>

using crv::DateLabel;

namespace {

// One record per month from January of `firstYear` on, `count` months, newest first.
CStockData Months(int firstYear, int count)
{
    CStockData data;
    for (int i = count - 1; i >= 0; --i) {
        CStockRecord r;
        r.m_year = (firstYear + i / 12) % 100;
        r.m_month = i % 12 + 1;
        r.m_day = 28;
        r.m_close = 1;
        data.m_records.push_back(r);
    }
    return data;
}

} // namespace

TEST(DateLabelsTest, MonthsUntilTheyWouldCrowdThenYears)
{
    const CStockData data = Months(1976, 600);
    EXPECT_EQ(crv::MonthChanges(data, 25), 24);
    EXPECT_FALSE(crv::LabelsByYear(data, 41));
    EXPECT_TRUE(crv::LabelsByYear(data, 42));
    EXPECT_FALSE(crv::LabelsByYear(data, 1));
}

TEST(DateLabelsTest, YearSteps)
{
    struct Case {
        int months;
        std::vector<DateLabel> labels;
    };
    // Windows ending in December 2025.
    const Case cases[] = {
        // 2023 .. 2025 in months: each January after the first shown month, and
        // the quarters between.
        {36,
         {{4, "Apr"},
          {7, "Jul"},
          {10, "Oct"},
          {13, "2024"},
          {16, "Apr"},
          {19, "Jul"},
          {22, "Oct"},
          {25, "2025"},
          {28, "Apr"},
          {31, "Jul"},
          {34, "Oct"}}},
        // 2019 .. 2025: six years, years only.
        {84, {{13, "2020"}, {25, "2021"}, {37, "2022"}, {49, "2023"}, {61, "2024"}, {73, "2025"}}},
        // 1999 .. 2025: 26 years, every 5th.
        {324, {{13, "2000"}, {73, "2005"}, {133, "2010"}, {193, "2015"}, {253, "2020"}, {313, "2025"}}},
        // 1976 .. 2025: 49 years, every 5th: 1980 .. 2025.
        {600, {}},
    };
    const CStockData all = Months(1976, 600);
    for (const Case& c : cases) {
        CStockData tail;
        tail.m_records.assign(all.m_records.begin(), all.m_records.begin() + c.months);
        const std::vector<DateLabel> labels = crv::YearLabels(tail, c.months);
        if (c.months == 600) {
            ASSERT_EQ(labels.size(), 10u);
            EXPECT_EQ(labels.front(), (DateLabel{49, "1980"}));
            EXPECT_EQ(labels.back(), (DateLabel{589, "2025"}));
        } else {
            EXPECT_EQ(labels, c.labels) << c.months;
        }
    }
}

TEST(DateLabelsTest, JanuaryMayShowItsYear)
{
    EXPECT_EQ(crv::MonthLabelText(1, 25, false), "Jan");
    EXPECT_EQ(crv::MonthLabelText(1, 25, true), "2025");
    EXPECT_EQ(crv::MonthLabelText(1, 99, true), "1999");
    EXPECT_EQ(crv::MonthLabelText(2, 25, true), "Feb");
}
