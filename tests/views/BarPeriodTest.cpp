#include "views/BarPeriod.h"

#include <gtest/gtest.h>

#include <vector>

using crv::AggregateBars;
using crv::BarPeriod;

namespace {

struct Day {
    int year, month, day;
    double open, high, low, close;
    std::int64_t volume;
    double adjClose;
};

// A history with the service's seven columns, newest first as a file holds it.
CStockData History(const std::vector<Day>& newestFirst)
{
    CStockData data;
    data.m_hasDate = data.m_hasOpen = data.m_hasHigh = data.m_hasLow = data.m_hasClose = 1;
    data.m_hasVolume = data.m_hasAdjClose = data.m_loaded = data.m_hasVolumeData = 1;
    data.m_symbol = "ABC";
    for (const Day& d : newestFirst) {
        CStockRecord r;
        r.m_year = d.year;
        r.m_month = d.month;
        r.m_day = d.day;
        r.m_open = d.open;
        r.m_high = d.high;
        r.m_low = d.low;
        r.m_close = d.close;
        r.m_volume = d.volume;
        r.m_adjClose = d.adjClose;
        r.SetAdjustmentRatio();
        data.m_records.push_back(r);
    }
    return data;
}

void ExpectBar(const CStockRecord& bar, const Day& expected)
{
    EXPECT_EQ(bar.m_year, expected.year);
    EXPECT_EQ(bar.m_month, expected.month);
    EXPECT_EQ(bar.m_day, expected.day);
    EXPECT_EQ(bar.m_open, expected.open);
    EXPECT_EQ(bar.m_high, expected.high);
    EXPECT_EQ(bar.m_low, expected.low);
    EXPECT_EQ(bar.m_close, expected.close);
    EXPECT_EQ(bar.m_volume, expected.volume);
    EXPECT_EQ(bar.m_adjClose, expected.adjClose);
    EXPECT_DOUBLE_EQ(bar.m_adjRatio, expected.adjClose / expected.close);
}

// Dec 2024 into Jan 2025: New Year's Day (Wednesday) is a holiday, and so is Friday
// 10 January.
const std::vector<Day> kYearEnd = {
    {25, 1, 9, 21.0, 21.5, 20.0, 20.5, 400, 20.0},   // Thu
    {25, 1, 8, 20.0, 22.0, 19.5, 21.0, 300, 20.5},   // Wed
    {25, 1, 6, 19.0, 20.5, 18.0, 20.0, 200, 19.5},   // Mon
    {25, 1, 3, 18.0, 19.0, 17.5, 18.5, 150, 18.0},   // Fri
    {25, 1, 2, 17.0, 18.5, 16.5, 18.0, 120, 17.5},   // Thu
    {24, 12, 31, 16.0, 17.5, 15.0, 17.0, 110, 16.5}, // Tue
    {24, 12, 30, 15.0, 16.0, 14.0, 15.5, 100, 15.0}, // Mon
    {24, 12, 27, 14.0, 15.5, 13.0, 15.0, 90, 14.5},  // Fri
    {24, 12, 26, 13.0, 14.5, 12.5, 14.0, 80, 13.5},  // Thu
};

} // namespace

TEST(BarPeriodTest, WeeksRunMondayToSundayAcrossTheYearEnd)
{
    const CStockData bars = AggregateBars(History(kYearEnd), BarPeriod::Weekly);
    ASSERT_EQ(bars.m_records.size(), 3u);
    // The week of 6 January ends on Thursday: Friday was a holiday.
    ExpectBar(bars.m_records[0], {25, 1, 9, 19.0, 22.0, 18.0, 20.5, 900, 20.0});
    // One week from Monday 30 December to Friday 3 January, dated by its last day.
    ExpectBar(bars.m_records[1], {25, 1, 3, 15.0, 19.0, 14.0, 18.5, 480, 18.0});
    ExpectBar(bars.m_records[2], {24, 12, 27, 13.0, 15.5, 12.5, 15.0, 170, 14.5});
    EXPECT_EQ(bars.m_symbol, "ABC");
    EXPECT_EQ(bars.m_hasAdjClose, 1);
}

TEST(BarPeriodTest, MonthsAreCalendarMonths)
{
    const CStockData bars = AggregateBars(History(kYearEnd), BarPeriod::Monthly);
    ASSERT_EQ(bars.m_records.size(), 2u);
    ExpectBar(bars.m_records[0], {25, 1, 9, 17.0, 22.0, 16.5, 20.5, 1170, 20.0});
    ExpectBar(bars.m_records[1], {24, 12, 31, 13.0, 17.5, 12.5, 17.0, 380, 16.5});
    // The adjusted prices are the bar's own, by its ratio.
    EXPECT_DOUBLE_EQ(bars.GetOpen(0), 17.0 * 20.0 / 20.5);
    EXPECT_DOUBLE_EQ(bars.GetClose(0), 20.0);
}

TEST(BarPeriodTest, DailyBarsAreTheDays)
{
    const CStockData history = History(kYearEnd);
    const CStockData bars = AggregateBars(history, BarPeriod::Daily);
    ASSERT_EQ(bars.m_records.size(), history.m_records.size());
    for (std::size_t i = 0; i < bars.m_records.size(); ++i)
        EXPECT_EQ(bars.m_records[i].FormatCsvLine(), history.m_records[i].FormatCsvLine());
}

TEST(BarPeriodTest, WithoutAdjustedCloseTheRatioIsOne)
{
    CStockData history = History({{5, 3, 4, 10, 12, 9, 11, 5, 0}, {5, 3, 3, 9, 10, 8, 10, 7, 0}});
    history.m_hasAdjClose = 0;
    const CStockData bars = AggregateBars(history, BarPeriod::Weekly);
    ASSERT_EQ(bars.m_records.size(), 1u);
    EXPECT_EQ(bars.m_records[0].m_adjRatio, 1.0);
    EXPECT_EQ(bars.GetClose(0), 11.0);
    EXPECT_EQ(bars.GetOpen(0), 9.0);
}

TEST(BarPeriodTest, Dates)
{
    struct Case {
        int date;
        int weekStart, weekEnd, monthEnd;
    };
    const Case cases[] = {
        {20250101, 20241230, 20250105, 20250131}, // a Wednesday; the week starts in December
        {20240229, 20240226, 20240303, 20240229}, // leap day
        {20230228, 20230227, 20230305, 20230228}, {19991231, 19991227, 20000102, 19991231},
        {20250106, 20250106, 20250112, 20250131}, // a Monday starts its own week
        {20250112, 20250106, 20250112, 20250131}, // a Sunday ends it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crv::PeriodStart(c.date, BarPeriod::Weekly), c.weekStart) << c.date;
        EXPECT_EQ(crv::PeriodEnd(c.date, BarPeriod::Weekly), c.weekEnd) << c.date;
        EXPECT_EQ(crv::PeriodStart(c.date, BarPeriod::Monthly), c.date / 100 * 100 + 1) << c.date;
        EXPECT_EQ(crv::PeriodEnd(c.date, BarPeriod::Monthly), c.monthEnd) << c.date;
        EXPECT_EQ(crv::PeriodStart(c.date, BarPeriod::Daily), c.date);
    }
    EXPECT_EQ(crv::FullYear(49), 2049);
    EXPECT_EQ(crv::FullYear(50), 1950);
    EXPECT_EQ(crv::FullYear(2005), 2005);
    EXPECT_EQ(crv::ParseBarPeriod("weekly"), BarPeriod::Weekly);
    EXPECT_EQ(crv::ParseBarPeriod("Weekly"), std::nullopt);
}
