#include "shell/ChartViewKeys.h"
#include "settings/MemoryProfile.h"

#include <gtest/gtest.h>

using crv::BarPeriod;
using crv::ChartViewKeys;
using crv::ChartWindow;

TEST(ChartViewKeys, WindowAndPeriodComeBackAsWritten)
{
    const ChartViewKeys cases[] = {
        {ChartWindow{false, 20040308, 20050307}, BarPeriod::Daily},
        {ChartWindow{false, 19980105, 20050307}, BarPeriod::Weekly},
        {ChartWindow{}, BarPeriod::Monthly},
        {ChartWindow{false, 20050307, 20050307}, BarPeriod::Daily}, // one day
    };
    for (const ChartViewKeys& keys : cases) {
        crv::MemoryProfile profile;
        ASSERT_TRUE(crv::WriteChartViewKeys(profile, "2", keys));
        EXPECT_EQ(crv::ReadChartViewKeys(profile, "2"), keys) << keys.window.m_first;
    }
}

TEST(ChartViewKeys, ASpanOverwritesTheDatesOfAnEarlierChartOfTheSameSection)
{
    crv::MemoryProfile profile;
    crv::WriteChartViewKeys(profile, "1", {ChartWindow{false, 20040308, 20050307}, BarPeriod::Weekly});
    crv::WriteChartViewKeys(profile, "1", {});
    EXPECT_EQ(crv::ReadChartViewKeys(profile, "1"), ChartViewKeys{});
}

TEST(ChartViewKeys, OldOrEditedSectionsOpenTheSpanInDailyBars)
{
    const struct {
        const char* what;
        int first, last, period; // -1: key absent
        ChartViewKeys expected;
    } cases[] = {
        {"no keys (an older version)", -1, -1, -1, {}},
        {"only a period", -1, -1, 1, {ChartWindow{}, BarPeriod::Weekly}},
        {"only a first date", 20040308, -1, -1, {}},
        {"first after last", 20050307, 20040308, 0, {}},
        {"no month 13", 20041301, 20050307, 0, {}},
        {"no day 0", 20040300, 20050307, 0, {}},
        {"negative", -20040308, 20050307, 0, {}},
        {"unknown period", 20040308, 20050307, 7, {ChartWindow{false, 20040308, 20050307}, BarPeriod::Daily}},
        {"negative period", -1, -1, -1000, {}},
    };
    for (const auto& c : cases) {
        crv::MemoryProfile profile;
        profile.WriteString("3", "path", "a.stk");
        if (c.first != -1)
            profile.WriteInt("3", "first", c.first);
        if (c.last != -1)
            profile.WriteInt("3", "last", c.last);
        if (c.period != -1)
            profile.WriteInt("3", "period", c.period);
        EXPECT_EQ(crv::ReadChartViewKeys(profile, "3"), c.expected) << c.what;
    }
}
