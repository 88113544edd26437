#include "views/ChartBars.h"

#include "views/DateLabels.h"
#include "views/IndicatorSeries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

using crv::BarPeriod;
using crv::BarRange;
using crv::ChartBars;
using crv::ChartWindow;

namespace {

// Weekdays from Monday 2 December 2024 on, newest first, closes 1, 2, 3 ...
CStockData Weekdays(int count)
{
    using namespace std::chrono;
    std::vector<CStockRecord> days;
    sys_days date = sys_days(2024y / December / 2d);
    for (int i = 0; i < count; ++i) {
        while (weekday(date) == Saturday || weekday(date) == Sunday)
            date += std::chrono::days{1};
        const year_month_day ymd(date);
        CStockRecord r;
        r.m_year = static_cast<int>(ymd.year()) % 100;
        r.m_month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        r.m_day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        r.m_open = r.m_high = r.m_low = r.m_close = i + 1;
        r.m_volume = 10;
        days.push_back(r);
        date += std::chrono::days{1};
    }
    CStockData data;
    data.m_hasDate = data.m_hasOpen = data.m_hasHigh = data.m_hasLow = data.m_hasClose = data.m_hasVolume = 1;
    data.m_records.assign(days.rbegin(), days.rend());
    return data;
}

} // namespace

TEST(ChartBarsTest, TheSpanShowsTheNewestDaysOfTheHistoryItself)
{
    const CStockData history = Weekdays(30);
    ChartBars bars;
    bars.Update(history, BarPeriod::Daily, ChartWindow{}, 10);
    EXPECT_EQ(&bars.Shown(), &history);
    EXPECT_EQ(bars.ShownCount(), 10);
    EXPECT_EQ(bars.Range(), (BarRange{20, 29}));
    // A span longer than the history shows all of it.
    bars.Update(history, BarPeriod::Daily, ChartWindow{}, 63);
    EXPECT_EQ(bars.ShownCount(), 30);
}

TEST(ChartBarsTest, Windows)
{
    // 30 weekdays: 2 Dec 2024 .. 10 Jan 2025; weeks end 6, 13, 20, 27 Dec, 3 and 10 Jan.
    const CStockData history = Weekdays(30);
    struct Case {
        BarPeriod period;
        ChartWindow window;
        int daysShown;
        BarRange range;
        int newer;     // bars after the window's last one
        int lastClose; // of the window's last bar
    };
    const Case cases[] = {
        {BarPeriod::Daily, {false, 20241209, 20241213}, 252, {5, 9}, 20, 10},
        {BarPeriod::Daily, {false, 20241207, 20241208}, 252, {0, -1}, 0, 0}, // a weekend
        {BarPeriod::Daily, {false, 20241230, 99991231}, 252, {20, 29}, 0, 30},
        {BarPeriod::Weekly, {false, 20241209, 20241220}, 252, {1, 2}, 3, 15},
        // The span of 10 days (from 30 December) in weeks: the two newest weeks.
        {BarPeriod::Weekly, {}, 10, {4, 5}, 0, 30},
        // Eight days from Wednesday 1 January reach back into the week of 30 December.
        {BarPeriod::Weekly, {}, 8, {4, 5}, 0, 30},
        {BarPeriod::Monthly, {}, 252, {0, 1}, 0, 30},
        {BarPeriod::Monthly, {false, 20241201, 20241231}, 252, {0, 0}, 1, 22},
    };
    ChartBars bars;
    for (const Case& c : cases) {
        bars.Update(history, c.period, c.window, c.daysShown);
        EXPECT_EQ(bars.Range(), c.range) << crv::BarPeriodName(c.period) << " " << c.window.m_first;
        EXPECT_EQ(bars.NewerBars(), c.newer) << c.window.m_first;
        EXPECT_EQ(bars.ShownCount(), std::max(0, c.range.Count()));
        const CStockData& shown = bars.Shown();
        EXPECT_EQ(shown.m_records.size(), bars.Bars().m_records.size() - static_cast<std::size_t>(c.newer));
        if (c.lastClose != 0) {
            EXPECT_EQ(shown.GetClose(0), c.lastClose) << c.window.m_first;
        }
    }
}

TEST(ChartBarsTest, ANewHistoryIsAggregatedAgain)
{
    CStockData history = Weekdays(30);
    ChartBars bars;
    bars.Update(history, BarPeriod::Weekly, ChartWindow{}, 252);
    EXPECT_EQ(bars.Bars().m_records.size(), 6u);
    history = Weekdays(35);
    bars.Update(history, BarPeriod::Weekly, ChartWindow{}, 252);
    EXPECT_EQ(bars.Bars().m_records.size(), 7u);
    EXPECT_EQ(bars.Shown().GetClose(0), 35);
    // The same count with other prices (a reload) is noticed through the version.
    for (CStockRecord& r : history.m_records)
        r.m_high += 100;
    bars.Update(history, BarPeriod::Weekly, ChartWindow{}, 252, 1);
    EXPECT_EQ(bars.Bars().m_records[0].m_high, 135);
}

TEST(ChartBarsTest, KeptClosesAndYearLabelsFollowTheBarsAndTheWindow)
{
    // About three years, so that the labels name years and quarters.
    CStockData history = Weekdays(800);
    struct Step {
        const char* name;
        BarPeriod period;
        ChartWindow window;
        std::uint64_t version;
        void (*change)(CStockData&);
    };
    const auto none = [](CStockData&) {};
    const Step steps[] = {
        {"span", BarPeriod::Daily, {}, 0, none},
        {"a year", BarPeriod::Daily, {false, 20250101, 20251231}, 0, none},
        {"a day later", BarPeriod::Daily, {false, 20250102, 20260101}, 0, none},
        {"ends earlier", BarPeriod::Daily, {false, 20250102, 20250930}, 0, none},
        {"weekly", BarPeriod::Weekly, {false, 20250102, 20250930}, 0, none},
        {"monthly", BarPeriod::Monthly, {}, 0, none},
        {"daily again", BarPeriod::Daily, {}, 0, none},
        // Other closes between unchanged ends: only the version tells.
        {"reloaded",
         BarPeriod::Daily,
         {},
         1,
         [](CStockData& h) {
             for (std::size_t r = 1; r + 1 < h.m_records.size(); ++r)
                 h.m_records[r].m_close += 100;
         }},
        // Adjusted closes read in, then taken instead of the closes.
        {"adjusted closes",
         BarPeriod::Daily,
         {},
         1,
         [](CStockData& h) {
             for (CStockRecord& r : h.m_records)
                 r.m_adjClose = r.m_close / 2;
         }},
        {"adjusted", BarPeriod::Daily, {}, 1, [](CStockData& h) { h.m_hasAdjClose = 1; }},
        // The same window of bars on other dates.
        {"a year later",
         BarPeriod::Daily,
         {},
         2,
         [](CStockData& h) {
             for (CStockRecord& r : h.m_records)
                 ++r.m_year;
         }},
        {"shorter history", BarPeriod::Daily, {}, 2, [](CStockData& h) { h = Weekdays(300); }},
        {"shorter weekly", BarPeriod::Weekly, {}, 2, none},
    };
    ChartBars bars;
    for (const Step& step : steps) {
        step.change(history);
        bars.Update(history, step.period, step.window, 504, step.version);
        // Asked twice, as the panes of a chart do.
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(bars.Closes(), crv::ChronologicalCloses(bars.Bars())) << step.name;
            EXPECT_EQ(bars.ShownYearLabels(), crv::YearLabels(bars.Shown(), bars.ShownCount())) << step.name;
        }
    }
}
