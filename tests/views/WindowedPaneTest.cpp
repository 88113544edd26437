#include "views/BarPeriod.h"
#include "views/ChartWindow.h"
#include "views/MacdHistPane.h"
#include "views/MacdPane.h"
#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/RsiPane.h"
#include "views/SlowStochasticPane.h"
#include "views/StochasticPane.h"
#include "views/VolumePane.h"

#include "PaneTestSupport.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono;
using crv::BarPeriod;
using crv::ChartWindow;

namespace {

// Every pane of a chart on one document, each with its own graph.
struct Chart {
    explicit Chart(CNwDoc& doc, const CChartSettings& settings)
    {
        auto add = [&](auto make) {
            graphs.push_back(std::make_unique<crv::Graph>());
            graphs.back()->Resize(600, -200);
            panes.push_back(make(*graphs.back()));
        };
        const CStockData& h = doc.m_stockData;
        add([&](crv::Graph& g) { return std::make_unique<crv::PricePane>(g, h, doc, settings, prompt); });
        add([&](crv::Graph& g) { return std::make_unique<crv::MacdPane>(g, h, doc, settings); });
        add([&](crv::Graph& g) { return std::make_unique<crv::MacdHistPane>(g, h, doc, settings); });
        add([&](crv::Graph& g) { return std::make_unique<crv::MomentumPane>(g, h, doc, settings); });
        add([&](crv::Graph& g) { return std::make_unique<crv::RsiPane>(g, h, doc, settings); });
        add([&](crv::Graph& g) { return std::make_unique<crv::StochasticPane>(g, h, doc, settings); });
        add([&](crv::Graph& g) { return std::make_unique<crv::SlowStochasticPane>(g, h, doc, settings); });
        add([&](crv::Graph& g) { return std::make_unique<crv::VolumePane>(g, h, doc, settings); });
    }
    void Update()
    {
        for (auto& pane : panes)
            pane->OnUpdate();
    }
    // What a pane shows, as text: title, positions, value axis and labels, date
    // labels, and each filled series with its first position and values.
    std::string Describe(std::size_t i) const
    {
        const crv::Graph& g = *graphs[i];
        std::string text = g.Title().m_text + " positions " + std::to_string(g.GetPositionCount());
        text += " axis " + std::to_string(g.ValueAxis().GetMin()) + " " + std::to_string(g.ValueAxis().GetMax());
        for (const std::string& label : LabelTexts(g.ValueAxis()))
            text += " " + label;
        for (std::size_t t = 0; t < g.DateAxis().TickCount(); ++t)
            text +=
                " date " + std::to_string(g.DateAxis().Tick(t).m_distance) + " " + g.DateAxis().Tick(t).m_label.m_text;
        for (int s : panes[i]->FilledSeries()) {
            text += "\nseries " + std::to_string(s) + " first " + std::to_string(g.GetFirstPosition(s));
            char value[32];
            for (float v : SeriesValues(g, s)) {
                std::snprintf(value, sizeof value, " %a", static_cast<double>(v));
                text += value;
            }
        }
        return text;
    }

    RecordingPrompt prompt;
    std::vector<std::unique_ptr<crv::Graph>> graphs;
    std::vector<std::unique_ptr<crv::ChartPane>> panes;
};

// Closes that wander up and down, so that every indicator moves.
std::vector<double> WanderingCloses(std::size_t n)
{
    std::vector<double> closes(n);
    for (std::size_t i = 0; i < n; ++i)
        closes[i] = 40 + 6 * std::sin(static_cast<double>(i) * 0.21) + static_cast<double>(i % 7) * 0.3;
    return closes;
}

class WindowedPaneTest : public ::testing::Test {
protected:
    WindowedPaneTest()
    {
        doc.m_showSma = doc.m_showEma = doc.m_showBollinger = doc.m_avgVolume = 1;
        cut.m_showSma = cut.m_showEma = cut.m_showBollinger = cut.m_avgVolume = 1;
    }

    CChartSettings settings;
    CNwDoc doc{settings};
    CNwDoc cut{settings};
};

} // namespace

// A window anywhere shows what a chart of the history cut after the window's last
// bar, with the bars as its days and the window's length as its span, shows: every
// value, first position, axis and label the same.
TEST_F(WindowedPaneTest, AWindowShowsWhatTheHistoryCutAtItsLastBarShows)
{
    // 420 weekdays: 3 Jan 2005 .. 18 Aug 2006.
    SetHistory(doc, Weekdays(2005y / January / 3d, WanderingCloses(420)));
    struct Case {
        BarPeriod period;
        ChartWindow window;
    };
    const Case cases[] = {
        {BarPeriod::Daily, {false, 20050601, 20050930}},  // the middle
        {BarPeriod::Daily, {false, 20050103, 20050121}},  // from the oldest day: warm-ups show
        {BarPeriod::Daily, {false, 20050110, 20050301}},  // starts before the long averages are valid
        {BarPeriod::Daily, {false, 20060101, 99991231}},  // to the newest day
        {BarPeriod::Weekly, {false, 20050301, 20060131}}, // the week of 1 March 2005 on
        {BarPeriod::Weekly, {false, 20050103, 20050501}},  {BarPeriod::Weekly, {}}, // the span of 252 days, as weeks
        {BarPeriod::Monthly, {false, 20050101, 20060630}},
    };
    for (const Case& c : cases) {
        doc.m_period = c.period;
        doc.m_window = c.window;
        Chart windowed(doc, settings);
        windowed.Update();

        const crv::ChartBars& bars = doc.Bars();
        ASSERT_GT(bars.ShownCount(), 0);
        cut.m_stockData = crv::AggregateBars(bars.Shown(), BarPeriod::Daily);
        cut.m_daysShown = bars.ShownCount();
        Chart reference(cut, settings);
        reference.Update();
        for (std::size_t i = 0; i < windowed.panes.size(); ++i)
            EXPECT_EQ(windowed.Describe(i), reference.Describe(i))
                << crv::BarPeriodName(c.period) << " " << c.window.m_first << ".." << c.window.m_last << " pane " << i;
    }
}

// The default span on the newest day is the chart as it always was.
TEST_F(WindowedPaneTest, TheSpanIsTheChartOfBefore)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, WanderingCloses(300)));
    SetHistory(cut, Weekdays(2005y / January / 3d, WanderingCloses(300)));
    Chart spanned(doc, settings);
    doc.m_daysShown = 126;
    spanned.Update();
    // The same bars as a window of dates.
    cut.m_window = {false, crv::RecordDate(cut.m_stockData.m_records[125]), crv::kNewestDate};
    Chart windowed(cut, settings);
    windowed.Update();
    for (std::size_t i = 0; i < spanned.panes.size(); ++i)
        EXPECT_EQ(spanned.Describe(i), windowed.Describe(i)) << "pane " << i;
}

// Hand-computed: the bars and the indicators over them, for small windows.
TEST_F(WindowedPaneTest, IndicatorsRunOverBarsAsOverDays)
{
    // Closes 1 .. 15 on the weekdays 3 .. 21 January 2005: weekly closes 5, 10, 15.
    SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(15, 1, 1)));
    settings.m_momentumPeriod = 1;
    settings.m_smaLine1 = 2;
    settings.m_smaLine2 = 0;
    doc.m_showEma = doc.m_showBollinger = 0;
    struct Case {
        BarPeriod period;
        ChartWindow window;
        std::vector<float> closes;
        std::vector<float> momentum;
        std::vector<float> sma;
        int smaFirst;
        std::string title;
    };
    const Case cases[] = {
        // The last two weeks: momentum 1 over weeks is 5, the first week's 0 lies before.
        {BarPeriod::Weekly, {false, 20050110, 20050121}, {10, 15}, {5, 5}, {7.5f, 12.5f}, 0, "TEST 01/21/05"},
        // All three weeks: the first has no earlier week.
        {BarPeriod::Weekly, {false, 20050101, 20050131}, {5, 10, 15}, {0, 5, 5}, {0, 7.5f, 12.5f}, 1, "TEST 01/21/05"},
        // Days 5 .. 7 January, computed over the history up to 7 January.
        {BarPeriod::Daily, {false, 20050105, 20050107}, {3, 4, 5}, {1, 1, 1}, {2.5f, 3.5f, 4.5f}, 0, "TEST 01/07/05"},
        {BarPeriod::Daily, {false, 20050103, 20050105}, {1, 2, 3}, {0, 1, 1}, {0, 1.5f, 2.5f}, 1, "TEST 01/05/05"},
        // One monthly bar: fewer bars than the SMA needs computes none.
        {BarPeriod::Monthly, {}, {15}, {0}, {}, 0, "TEST 01/21/05"},
    };
    for (const Case& c : cases) {
        doc.m_period = c.period;
        doc.m_window = c.window;
        Chart chart(doc, settings);
        chart.Update();
        const std::string where = std::string(crv::BarPeriodName(c.period)) + " " + std::to_string(c.window.m_first);
        EXPECT_EQ(SeriesValues(*chart.graphs[0], 0), c.closes) << where;
        EXPECT_EQ(chart.graphs[0]->Title().m_text, c.title) << where;
        EXPECT_EQ(SeriesValues(*chart.graphs[3], 0), c.momentum) << where;
        if (c.sma.empty()) {
            EXPECT_FALSE(chart.graphs[0]->IsLineShown(1)) << where;
        } else {
            EXPECT_EQ(SeriesValues(*chart.graphs[0], 4), c.sma) << where;
            EXPECT_EQ(chart.graphs[0]->GetFirstPosition(4), c.smaFirst) << where;
        }
    }
}

// Indicators are computed over the whole history up to the window's last bar: a
// window in the middle shows, bar for bar, the values of the whole history's chart.
TEST_F(WindowedPaneTest, AWindowInTheMiddleShowsTheValuesOfTheWholeHistory)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, WanderingCloses(420)));
    SetHistory(cut, Weekdays(2005y / January / 3d, WanderingCloses(420)));
    for (BarPeriod period : {BarPeriod::Daily, BarPeriod::Weekly}) {
        cut.m_period = period;
        cut.m_daysShown = 420;
        Chart whole(cut, settings);
        whole.Update();
        doc.m_period = period;
        doc.m_window = {false, 20050801, 20060131};
        Chart windowed(doc, settings);
        windowed.Update();
        const int first = doc.Bars().Range().m_first;
        ASSERT_GT(first, 0);
        for (std::size_t i = 0; i < windowed.panes.size(); ++i) {
            for (int s : windowed.panes[i]->FilledSeries()) {
                const std::vector<float> part = SeriesValues(*windowed.graphs[i], s);
                const std::vector<float> all = SeriesValues(*whole.graphs[i], s);
                ASSERT_LE(first + static_cast<int>(part.size()), static_cast<int>(all.size()));
                // The volume pane's oldest shown bar counts as up: its up and down
                // series differ there by the rule, not by the computation.
                const std::size_t from = i + 1 == windowed.panes.size() && s < 2 ? 1 : 0;
                for (std::size_t p = from; p < part.size(); ++p)
                    EXPECT_EQ(part[p], all[static_cast<std::size_t>(first) + p])
                        << crv::BarPeriodName(period) << " pane " << i << " series " << s << " position " << p;
            }
        }
    }
}

// The compare line matches bars by their index from the window's last bar, in the
// chart's period: a compare symbol with the chart's own history retraces its closes.
TEST_F(WindowedPaneTest, TheCompareLineFollowsTheWindow)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, WanderingCloses(420)));
    auto compare = std::make_shared<CStockData>();
    compare->m_records = doc.m_stockData.m_records;
    compare->SetSameColumnsAs(doc.m_stockData);
    compare->m_symbol = "CMP";
    settings.m_compareTicker = "CMP";
    doc.m_showCompare = 1;
    RecordingPrompt prompt;
    for (BarPeriod period : {BarPeriod::Daily, BarPeriod::Weekly}) {
        doc.m_period = period;
        doc.m_window = {false, 20050601, 20051130};
        crv::Graph graph;
        graph.Resize(600, -300);
        crv::PricePane pane(graph, doc.m_stockData, doc, settings, prompt);
        pane.SetHistoryReader([&](const std::string&) { return compare; });
        pane.OnUpdate();
        ASSERT_TRUE(graph.IsLineShown(5)) << crv::BarPeriodName(period);
        const std::vector<float> closes = SeriesValues(graph, 0);
        const std::vector<float> line = SeriesValues(graph, 8);
        ASSERT_EQ(line.size(), closes.size());
        for (std::size_t p = 0; p < line.size(); ++p)
            EXPECT_NEAR(line[p], closes[p], 1e-3) << crv::BarPeriodName(period) << " position " << p;
    }
    EXPECT_TRUE(prompt.shown.empty());
}

// Panes keep what they computed over all bars while the history, the period and the
// settings stay: the same panes moved from window to window, through windows too
// short for one indicator or another, and kept over a changed close and changed
// settings, show what a chart of the cut history shows.
TEST_F(WindowedPaneTest, PanesMovedFromWindowToWindowShowTheCutHistory)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, WanderingCloses(420)));
    Chart kept(doc, settings);
    const auto check = [&](BarPeriod period, int first, int last, const std::string& what) {
        doc.m_period = period;
        doc.m_window = crv::WindowOfRange(doc.Bars().Dates(), {first, last});
        kept.Update();
        const crv::ChartBars& bars = doc.Bars();
        ASSERT_EQ(bars.Range().m_last, last) << what;
        cut.m_stockData = crv::AggregateBars(bars.Shown(), BarPeriod::Daily);
        cut.m_daysShown = bars.ShownCount();
        Chart reference(cut, settings);
        reference.Update();
        for (std::size_t i = 0; i < kept.panes.size(); ++i)
            EXPECT_EQ(kept.Describe(i), reference.Describe(i))
                << what << " bars " << first << ".." << last << " pane " << i;
    };
    // Each window end from the first bars on, where the periods of the indicators
    // decide whether they compute, then back from the newest bar.
    for (int last = 1; last <= 55; ++last)
        check(BarPeriod::Daily, std::max(0, last - 12), last, "rising");
    for (int last : {419, 300, 200, 25, 13})
        check(BarPeriod::Daily, last - 9, last, "falling");
    for (int last : {3, 9, 15, 30, 83})
        check(BarPeriod::Weekly, 0, last, "weekly");

    // A close in the middle changes, nothing else about the history does.
    doc.m_stockData.m_records[300].m_close += 5;
    doc.m_stockData.m_records[300].m_high += 5;
    check(BarPeriod::Daily, 100, 200, "changed close");
    settings.m_rsiPeriod = 5;
    settings.m_stochK = 7;
    settings.m_macdShort = 5;
    settings.m_bollingerPeriod = 10;
    settings.m_volumeAvgPeriod = 3;
    // A smoothing longer than the stochastic's own periods.
    settings.m_stochDSmoothing = 14;
    check(BarPeriod::Daily, 100, 200, "changed settings");
    for (int last = 8; last <= 16; ++last)
        check(BarPeriod::Daily, 0, last, "changed settings");
}
