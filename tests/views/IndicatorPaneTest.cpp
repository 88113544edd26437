#include "views/MacdHistPane.h"
#include "views/MacdPane.h"
#include "views/MomentumPane.h"
#include "views/RsiPane.h"
#include "views/SlowStochasticPane.h"
#include "views/StochasticPane.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace std::chrono;

namespace {

class IndicatorPaneTest : public ::testing::Test {
protected:
    IndicatorPaneTest() { graph.Resize(600, -150); }

    void History(const std::vector<double>& closes, int daysShown = 252)
    {
        SetHistory(doc, Weekdays(2005y / January / 3d, closes));
        doc.m_daysShown = daysShown;
    }

    CChartSettings settings;
    CNwDoc doc{settings};
    crv::Graph graph;
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "position " << i;
}

void ExpectAxis(const crv::Graph& graph, std::int64_t min, std::int64_t max, std::vector<std::string> labels)
{
    EXPECT_EQ(graph.ValueAxis().GetMin(), min);
    EXPECT_EQ(graph.ValueAxis().GetMax(), max);
    EXPECT_EQ(LabelTexts(graph.ValueAxis()), labels);
}

} // namespace

TEST_F(IndicatorPaneTest, MacdLineAndSignalAroundZero)
{
    // Short 1, long 3, smoothing 1 over three closes of 10: macd -5, 2.5, 1.25 and a
    // signal of 0, 2.5, 1.25.
    settings.m_macdShort = 1;
    settings.m_macdLong = 3;
    settings.m_macdSmoothing = 1;
    History({10, 10, 10});
    crv::MacdPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "MACD");
    EXPECT_EQ(graph.GetPositionCount(), 3);
    ExpectValues(SeriesValues(graph, 0), {-5, 2.5f, 1.25f});
    ExpectValues(SeriesValues(graph, 4), {0, 2.5f, 1.25f});
    ExpectAxis(graph, -6, 3, {"0"});
    EXPECT_FLOAT_EQ(graph.ValueAxis().Tick(0).m_distance, 6); // 0 lies 6 above the minimum
    EXPECT_TRUE(graph.IsLineShown(1));
    EXPECT_TRUE(graph.IsDataReady());
    EXPECT_EQ(graph.GetLineColor(0), crv::PaletteColor(settings.m_colorFast));
    EXPECT_EQ(graph.GetLineColor(1), crv::PaletteColor(settings.m_colorSlow));
}

TEST_F(IndicatorPaneTest, MacdShownForOneYearIsWarmedUpByTheOlderDays)
{
    // A flat close: the averages start low (seeded with (1 - alpha) * close) and have
    // met long before the 248 hidden days are over, so the shown MACD is 0.
    History(std::vector<double>(500, 50.0));
    crv::MacdPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_EQ(graph.GetPositionCount(), 252);
    ExpectAxis(graph, -1, 1, {"0"});
    // The same history shown whole includes the warm-up (macd starts near -3.99).
    History(std::vector<double>(500, 50.0), 504);
    pane.OnUpdate();
    EXPECT_EQ(graph.ValueAxis().GetMin(), -4);
}

TEST_F(IndicatorPaneTest, MacdHistogramIsStoredTimesTen)
{
    settings.m_macdShort = 1;
    settings.m_macdLong = 3;
    settings.m_macdSmoothing = 1;
    History({10, 10, 10});
    crv::MacdHistPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "MACD Histogram");
    EXPECT_EQ(graph.GetMode(), crv::Graph::kModeBars);
    ExpectValues(SeriesValues(graph, 0), {-50, 0, 0});
    ExpectAxis(graph, -51, 1, {"0"});
    // A flat history: the histogram is within +-0.05, so the axis runs -1 .. 1 in tenths.
    History(std::vector<double>(500, 50.0));
    pane.OnUpdate();
    ExpectAxis(graph, -1, 1, {"0"});
}

TEST_F(IndicatorPaneTest, TooShortHistoryClearsTheEarlierDrawing)
{
    History(RisingCloses(40));
    crv::MacdPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    ASSERT_GT(graph.Line(0).Size(), 0u);
    ASSERT_GT(graph.Line(1).Size(), 0u);

    History(RisingCloses(11)); // shorter than the short period of 12
    pane.OnUpdate();
    EXPECT_EQ(graph.GetPositionCount(), 11);
    EXPECT_EQ(graph.Line(0).Size(), 0u);
    EXPECT_EQ(graph.Line(1).Size(), 0u);
    EXPECT_EQ(graph.ValueAxis().TickCount(), 0u);
    EXPECT_TRUE(graph.IsLineShown(1)); // the signal line comes back with the next history
    // A resize rebuilds the graph: the plot stays empty.
    graph.Resize(500, -120);
    EXPECT_EQ(graph.Line(0).Size(), 0u);
    EXPECT_EQ(graph.GetMode(), crv::Graph::kModeLine);

    History(RisingCloses(40));
    pane.OnUpdate();
    EXPECT_GT(graph.Line(0).Size(), 0u);
    EXPECT_GT(graph.Line(1).Size(), 0u);
}

TEST_F(IndicatorPaneTest, PeriodsOfZeroShowNothing)
{
    History(RisingCloses(60));
    settings.m_momentumPeriod = 0;
    crv::MomentumPane momentum(graph, doc.m_stockData, doc, settings);
    momentum.OnUpdate();
    EXPECT_EQ(graph.Line(0).Size(), 0u);
    EXPECT_EQ(graph.Title().m_text, "Momentum");

    crv::Graph other;
    other.Resize(600, -150);
    settings.m_macdSmoothing = 0;
    crv::MacdPane macd(other, doc.m_stockData, doc, settings);
    macd.OnUpdate();
    EXPECT_EQ(other.Line(0).Size(), 0u);
}

TEST_F(IndicatorPaneTest, MomentumDifferenceAndAxisRange)
{
    settings.m_momentumPeriod = 12;
    History(RisingCloses(13, 20.0, 0.125)); // 20.00 to 21.50 over 12 trading days
    crv::MomentumPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_FLOAT_EQ(graph.GetValue(0, 12), 1.5f);
    EXPECT_EQ(graph.GetValue(0, 11), 0.0f);
    ExpectAxis(graph, -1, 2, {"0"});

    // Values between -3.7 and 2.2: the axis runs from -4 to 3.
    settings.m_momentumPeriod = 1;
    History({10, 6.3, 8.5});
    pane.OnUpdate();
    ExpectValues(SeriesValues(graph, 0), {0, -3.7f, 2.2f});
    ExpectAxis(graph, -4, 3, {"0"});
    EXPECT_FLOAT_EQ(graph.ValueAxis().Tick(0).m_distance, 4);
}

TEST_F(IndicatorPaneTest, RsiOverFourteenFifteenAndSixteenRecords)
{
    crv::RsiPane pane(graph, doc.m_stockData, doc, settings);
    History(RisingCloses(15));
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "RSI");
    ExpectValues(SeriesValues(graph, 0), std::vector<float>(15, 50));
    ExpectAxis(graph, 0, 100, {"20", "50", "80", ""});
    ASSERT_GT(graph.Line(0).Size(), 0u);

    History(RisingCloses(16)); // a close that rises every day
    pane.OnUpdate();
    EXPECT_EQ(graph.GetValue(0, 14), 50.0f);
    EXPECT_EQ(graph.GetValue(0, 15), 100.0f);

    History(RisingCloses(14));
    pane.OnUpdate();
    EXPECT_EQ(graph.Line(0).Size(), 0u);
    EXPECT_EQ(graph.ValueAxis().TickCount(), 0u);
}

TEST_F(IndicatorPaneTest, StochasticLinesStartAtTheFirstFullPercentD)
{
    crv::StochasticPane pane(graph, doc.m_stockData, doc, settings); // %K 5, %D 3
    History(RisingCloses(10, 1, 1));
    doc.m_stockData.m_hasHigh = doc.m_stockData.m_hasLow = 0; // closes only
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "Stochastic");
    ExpectValues(SeriesValues(graph, 0), {50, 50, 50, 50, 50, 100, 100, 100, 100, 100});
    ExpectValues(SeriesValues(graph, 4), {50, 50, 50, 50, 50, 50, 50, 50, 100, 100});
    EXPECT_EQ(graph.GetFirstPosition(0), 8);
    EXPECT_EQ(graph.GetFirstPosition(4), 8);
    ExpectAxis(graph, 0, 100, {"80", "20"});

    History(RisingCloses(30, 1, 1), 20); // ten hidden days: drawn from position 0
    doc.m_stockData.m_hasHigh = doc.m_stockData.m_hasLow = 0;
    pane.OnUpdate();
    EXPECT_EQ(graph.GetFirstPosition(4), 0);
}

TEST_F(IndicatorPaneTest, SlowStochasticSmoothsTheFastPercentD)
{
    History(RisingCloses(10, 1, 1));
    doc.m_stockData.m_hasHigh = doc.m_stockData.m_hasLow = 0;
    crv::SlowStochasticPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "Slow Stochastic");
    ExpectValues(SeriesValues(graph, 0), {50, 50, 50, 50, 50, 50, 50, 50, 100, 100});
    // The smoothing runs over the leading 50s too.
    ExpectValues(SeriesValues(graph, 4), {0, 0, 50, 50, 50, 50, 50, 50, 200.0f / 3, 250.0f / 3});
    EXPECT_EQ(graph.GetFirstPosition(4), 8);
    // Only the slow %D starts at the first full %D; the slow %K is read from position 0.
    EXPECT_EQ(graph.GetFirstPosition(0), 0);

    settings.m_stochDSmoothing = 1; // the two lines coincide
    pane.OnUpdate();
    EXPECT_EQ(SeriesValues(graph, 0), SeriesValues(graph, 4));

    settings.m_stochDSmoothing = 0;
    pane.OnUpdate();
    EXPECT_EQ(graph.Line(0).Size(), 0u);
}

namespace {

struct DecimalAxisCase {
    const char* name;
    std::vector<double> closes; // momentum over one day: the differences, after a 0
    double min;
    double max;
    std::vector<std::string> labels;
};

class DecimalAxis : public ::testing::TestWithParam<DecimalAxisCase> {};

TEST_P(DecimalAxis, ValuesUnderOneUnitGetDecimalSteps)
{
    const DecimalAxisCase& c = GetParam();
    CChartSettings settings;
    settings.m_momentumPeriod = 1;
    CNwDoc doc(settings);
    SetHistory(doc, Weekdays(2005y / January / 3d, c.closes));
    crv::Graph graph;
    graph.Resize(600, -150);
    crv::MomentumPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_DOUBLE_EQ(graph.ValueAxis().GetMin(), c.min);
    EXPECT_DOUBLE_EQ(graph.ValueAxis().GetMax(), c.max);
    EXPECT_EQ(LabelTexts(graph.ValueAxis()), c.labels);
    // each label sits at its value
    for (std::size_t i = 0; i < graph.ValueAxis().TickCount(); ++i) {
        const CGraphTick& tick = graph.ValueAxis().Tick(i);
        const double value = tick.m_label.m_text == "0" ? 0.0 : std::stod(tick.m_label.m_text);
        EXPECT_NEAR(tick.m_distance, value - c.min, 1e-6) << tick.m_label.m_text;
    }
}

constexpr double kTick = 1.0 / 8192; // 0.000122..., exact in float
constexpr double kNoise = 1.0 / 65536;

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalAxis,
    ::testing::Values(
        // -0.03 .. 0.08: steps of 0.01 or 0.02 would need more than five; labels from zero out
        DecimalAxisCase{"cheapStock", {1.40, 1.37, 1.45}, -0.05, 0.10, {"0", "0.05", "0.10", "-0.05"}},
        // 0 .. 0.7: the ends lie a step outside, so zero is not on the date axis
        DecimalAxisCase{"allAboveZero", {1.0, 1.2, 1.9}, -0.2, 0.8, {"0", "0.2", "0.4", "0.6", "0.8", "-0.2"}},
        // the finest step, 0.0001
        DecimalAxisCase{
            "finestStep", {1.0, 1.0 + kTick, 1.0}, -0.0002, 0.0002, {"0", "0.0001", "0.0002", "-0.0001", "-0.0002"}},
        // a range of exactly one unit keeps the whole-unit axis
        DecimalAxisCase{"rangeOfOne", {2.0, 1.5, 2.0}, -1, 1, {"0"}},
        // a range below the finest step is float noise: the whole-unit axis stays
        DecimalAxisCase{"belowTheFinestStep", {1.0, 1.0 + kNoise, 1.0}, -1, 1, {"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(IndicatorPaneTest, MacdPanesOfACheapStockShowTheirSwings)
{
    // A $1.40 stock swinging by a few cents: MACD and its histogram stay within
    // +-0.1 (the histogram, stored times ten, within +-0.5).
    std::vector<double> closes;
    for (int i = 0; i < 300; ++i)
        closes.push_back(1.40 + 0.05 * std::sin(i / 8.0));
    History(closes, 126);
    crv::MacdPane macd(graph, doc.m_stockData, doc, settings);
    crv::Graph histGraph;
    histGraph.Resize(600, -150);
    crv::MacdHistPane hist(histGraph, doc.m_stockData, doc, settings);
    macd.OnUpdate();
    hist.OnUpdate();
    for (const auto& [pane, g] : {std::pair{"macd", &graph}, std::pair{"histogram", &histGraph}}) {
        const CGraphAxis& axis = g->ValueAxis();
        float low = 0;
        float high = 0;
        for (int p = 0; p < g->GetPositionCount(); ++p) {
            low = std::min(low, g->GetValue(0, p));
            high = std::max(high, g->GetValue(0, p));
        }
        EXPECT_LT(axis.GetMax() - axis.GetMin(), 1.0) << pane;
        EXPECT_LT(axis.GetMin(), low) << pane;
        EXPECT_GT(axis.GetMax(), high) << pane;
        // the swing fills more than half of the axis
        EXPECT_GT(high - low, (axis.GetMax() - axis.GetMin()) / 2) << pane;
        EXPECT_GT(axis.TickCount(), 2u) << pane;
    }
}
