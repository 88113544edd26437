#include "shell/PriceCommands.h"
#include "resources/CommandIds.h"
#include "views/PaneTestSupport.h"
#include "views/PricePane.h"

#include <gtest/gtest.h>

using namespace std::chrono;
namespace cmd = crv::cmd;

namespace {

class PriceCommandsTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the pane already has its graph when the graph
    // gets its size.
    PriceCommandsTest() { graph.Resize(600, -300); }

    void Load(std::size_t days, bool hasHighLow = true, double step = 0.25)
    {
        SetHistory(doc, Weekdays(2004y / January / 5d, RisingCloses(days, 50, step)), hasHighLow);
        pane.OnUpdate();
    }

    // Recomputes the state from the graph and document on each call, so it reflects the last
    // command. The true marks the price pane as active; without that, price commands report
    // disabled and unchecked.
    bool Checked(int command) const
    {
        return PriceCommandState(command, PriceCommandInputsFrom(graph, doc, true)).checked;
    }

    std::pair<std::int64_t, std::int64_t> AxisRange() const
    {
        return {graph.ValueAxis().GetMin(), graph.ValueAxis().GetMax()};
    }

    CChartSettings settings;
    CNwDoc doc{settings};
    crv::Graph graph;
    RecordingPrompt prompt;
    crv::PricePane pane{graph, doc.m_stockData, doc, settings, prompt};
};

} // namespace

TEST_F(PriceCommandsTest, ChartTypesNeedHighAndLowColumns)
{
    const struct {
        bool hasHighLow;
        int command;
        int priceType;
        int mode;
    } cases[] = {
        {true, cmd::PriceCandlestick, 3, crv::Graph::kModeCandle},
        {true, cmd::PriceOpenHighLowClose, 2, crv::Graph::kModeOpenHighLowClose},
        {true, cmd::PriceHighLowClose, 1, crv::Graph::kModeHighLowClose},
        {true, cmd::PriceLine, 0, crv::Graph::kModeLine},
        {false, cmd::PriceCandlestick, 0, crv::Graph::kModeLine},
        {false, cmd::PriceHighLowClose, 0, crv::Graph::kModeLine},
        {false, cmd::PriceLine, 0, crv::Graph::kModeLine},
    };
    for (const auto& c : cases) {
        doc.m_priceType = crv::kPriceLine;
        Load(30, c.hasHighLow);
        ASSERT_EQ(graph.GetMode(), crv::Graph::kModeLine);
        EXPECT_TRUE(RunPriceCommand(c.command, pane, doc, settings));
        EXPECT_EQ(doc.m_priceType, c.priceType) << c.command << " high/low " << c.hasHighLow;
        EXPECT_EQ(graph.GetMode(), c.mode) << c.command << " high/low " << c.hasHighLow;
        EXPECT_EQ(Checked(cmd::PriceCandlestick), c.mode == crv::Graph::kModeCandle);
        EXPECT_EQ(Checked(cmd::PriceLine), c.mode == crv::Graph::kModeLine);
    }
    EXPECT_FALSE(RunPriceCommand(cmd::Crosshair, pane, doc, settings));
}

TEST_F(PriceCommandsTest, SmaWithFirstPeriodZeroDrawsOnlyTheSecondLineAndShowsNoCheckMark)
{
    settings.m_smaLine1 = 0;
    settings.m_smaLine2 = 200;
    Load(300);
    RunPriceCommand(cmd::Sma, pane, doc, settings);
    EXPECT_EQ(doc.m_showSma, 1);
    EXPECT_FALSE(graph.IsLineShown(1));
    EXPECT_TRUE(graph.IsLineShown(2));
    EXPECT_FALSE(Checked(cmd::Sma));
    // A 200-day average has its first value at day index 199. The graph shows the last 252 of 300
    // days, so the first 48 are cut off and the value lands at position 151.
    EXPECT_EQ(graph.GetFirstPosition(5), 199 - (300 - 252));

    // Line 2 showing is enough for the next toggle to switch the overlay off.
    RunPriceCommand(cmd::Sma, pane, doc, settings);
    EXPECT_EQ(doc.m_showSma, 0);
    EXPECT_FALSE(graph.IsLineShown(2));
}

TEST_F(PriceCommandsTest, OverlayThatComputedNothingStaysHiddenButTheOptionIsOn)
{
    Load(30); // shorter than every default period but the EMAs' first one
    RunPriceCommand(cmd::Sma, pane, doc, settings);
    EXPECT_EQ(doc.m_showSma, 1);
    EXPECT_FALSE(graph.IsLineShown(1));
    EXPECT_FALSE(graph.IsLineShown(2));

    // With no ticker to compare against, the option still goes on, but no line appears and no
    // message is shown.
    settings.m_compareTicker.clear();
    RunPriceCommand(cmd::CompareTo, pane, doc, settings);
    EXPECT_EQ(doc.m_showCompare, 1);
    EXPECT_FALSE(graph.IsLineShown(5));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PriceCommandsTest, SwitchingBollingerOffRestoresTheAxisOfThePricesAlone)
{
    // A wildly swinging history: the bands reach far outside the prices.
    std::vector<double> closes;
    // Closes alternate around 50 with a deviation of 10, so over an even number of days bands at 3
    // deviations lie at 20 and 80, well outside 40 to 60.
    for (int i = 0; i < 120; ++i)
        closes.push_back(i % 2 == 0 ? 40.0 : 60.0);
    closes.back() = 50;
    SetHistory(doc, Weekdays(2004y / January / 5d, closes));
    settings.m_bollingerStdDev = 3;
    pane.OnUpdate();
    const auto pricesAlone = AxisRange();

    RunPriceCommand(cmd::Bollinger, pane, doc, settings);
    EXPECT_TRUE(graph.IsLineShown(6));
    EXPECT_TRUE(graph.IsLineShown(7));
    EXPECT_TRUE(Checked(cmd::Bollinger));
    const auto withBands = AxisRange();
    EXPECT_TRUE(withBands.first < pricesAlone.first || withBands.second > pricesAlone.second);

    RunPriceCommand(cmd::Bollinger, pane, doc, settings);
    EXPECT_EQ(doc.m_showBollinger, 0);
    EXPECT_FALSE(graph.IsLineShown(6));
    EXPECT_EQ(AxisRange(), pricesAlone);
}

TEST_F(PriceCommandsTest, EmaTogglesLinesThreeAndFour)
{
    Load(300);
    RunPriceCommand(cmd::Ema, pane, doc, settings);
    EXPECT_TRUE(graph.IsLineShown(3));
    EXPECT_TRUE(graph.IsLineShown(4));
    EXPECT_TRUE(Checked(cmd::Ema));
    EXPECT_EQ(doc.m_showEma, 1);
    RunPriceCommand(cmd::Ema, pane, doc, settings);
    EXPECT_FALSE(graph.IsLineShown(3));
    EXPECT_FALSE(Checked(cmd::Ema));
    EXPECT_EQ(doc.m_showEma, 0);
}

TEST_F(PriceCommandsTest, TimeSpanChangesOnlyThisChartsDocument)
{
    CNwDoc other(settings);
    int otherUpdates = 0;
    const crv::Subscription otherListener = other.Subscribe([&] { ++otherUpdates; });
    const crv::Subscription listener = doc.Subscribe([this] { pane.OnUpdate(); });
    // The longest span below is 504 days, so the history has to be longer for the graph to fill
    // it.
    Load(600);
    EXPECT_EQ(graph.GetPositionCount(), 252);

    const struct {
        int command, timeline, days;
    } cases[] = {{cmd::SixMonths, 1, 126}, {cmd::ThreeMonths, 0, 63}, {cmd::TwoYears, 3, 504}, {cmd::OneYear, 2, 252}};
    // The default is timeline 2, so starting with SixMonths makes every round a real change,
    // including the return from 504 days to 252.
    for (const auto& c : cases) {
        EXPECT_TRUE(RunPriceCommand(c.command, pane, doc, settings));
        EXPECT_EQ(doc.m_timeline, c.timeline);
        EXPECT_EQ(doc.m_daysShown, c.days);
        EXPECT_EQ(graph.GetPositionCount(), c.days);
        EXPECT_TRUE(Checked(c.command));
    }
    EXPECT_EQ(other.m_timeline, 2);
    EXPECT_EQ(other.m_daysShown, 252);
    EXPECT_EQ(otherUpdates, 0);
    EXPECT_EQ(settings.m_timeline, 2);
}

TEST_F(PriceCommandsTest, LogScaleTogglesThisChartOnly)
{
    CNwDoc other(settings);
    crv::Graph otherGraph;
    otherGraph.Resize(600, -300);
    crv::PricePane otherPane{otherGraph, other.m_stockData, other, settings, prompt};
    const crv::Subscription listener = doc.Subscribe([this] { pane.OnUpdate(); });
    const crv::Subscription otherListener = other.Subscribe([&] { otherPane.OnUpdate(); });
    SetHistory(other, Weekdays(2004y / January / 5d, RisingCloses(300, 50, 0.25)));
    other.UpdateAllViews();
    // from 50 up to 112.25 over the year shown
    Load(300);
    EXPECT_FALSE(graph.ValueAxis().IsLogarithmic());
    EXPECT_FALSE(Checked(cmd::LogScale));

    EXPECT_TRUE(RunPriceCommand(cmd::LogScale, pane, doc, settings));
    EXPECT_EQ(doc.m_logScale, 1);
    EXPECT_TRUE(graph.ValueAxis().IsLogarithmic());
    EXPECT_TRUE(Checked(cmd::LogScale));
    // the other chart, and the defaults, stay as they were
    EXPECT_EQ(other.m_logScale, 0);
    EXPECT_FALSE(otherGraph.ValueAxis().IsLogarithmic());
    EXPECT_FALSE(PriceCommandState(cmd::LogScale, PriceCommandInputsFrom(otherGraph, other, true)).checked);

    EXPECT_TRUE(RunPriceCommand(cmd::LogScale, pane, doc, settings));
    EXPECT_EQ(doc.m_logScale, 0);
    EXPECT_FALSE(graph.ValueAxis().IsLogarithmic());
    EXPECT_FALSE(Checked(cmd::LogScale));
}

TEST_F(PriceCommandsTest, LogScaleIsGreyedWithoutAnActivePricePane)
{
    Load(30);
    doc.m_logScale = 1;
    EXPECT_EQ(PriceCommandState(cmd::LogScale, PriceCommandInputsFrom(graph, doc, true)),
              (crv::CommandState{true, true}));
    // an indicator pane is the active pane, or no chart is open
    EXPECT_EQ(PriceCommandState(cmd::LogScale, PriceCommandInputsFrom(graph, doc, false)),
              (crv::CommandState{false, false}));
    EXPECT_EQ(PriceCommandState(cmd::LogScale, crv::PriceCommandInputs{}), (crv::CommandState{false, false}));
}
