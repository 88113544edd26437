#include "views/PricePane.h"

#include "PaneTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono;

namespace {

class PricePaneTest : public ::testing::Test {
protected:
    PricePaneTest()
    {
        graph.Resize(600, -300);
        pane.SetCompareFolder(folder.Path().string());
        // The pane reports the upper-cased symbol through this callback, and storing it is what
        // lets a test see "ibm" become "IBM" in the settings. The lambda captures the fixture,
        // which owns the pane and so outlives it.
        pane.SetCompareTickerSink([this](const std::string& upper) { settings.m_compareTicker = upper; });
    }

    // Shown days (a position) and text of every date label.
    std::vector<std::pair<int, std::string>> DateLabels() const
    {
        // The tick distance counts shown days from 1, so the first day of the chart is 1 and not
        // 0.
        std::vector<std::pair<int, std::string>> labels;
        for (std::size_t i = 0; i < graph.DateAxis().TickCount(); ++i)
            labels.emplace_back(static_cast<int>(graph.DateAxis().Tick(i).m_distance),
                                graph.DateAxis().Tick(i).m_label.m_text);
        return labels;
    }

    CChartSettings settings;
    CNwDoc doc{settings};
    crv::Graph graph;
    RecordingPrompt prompt;
    TempDir folder;
    crv::PricePane pane{graph, doc.m_stockData, doc, settings, prompt};
};

using Labels = std::vector<std::pair<int, std::string>>;

} // namespace

TEST_F(PricePaneTest, PricesTitleAndRange)
{
    SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
    doc.m_priceType = crv::kPriceCandlestick;
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "TEST 03/09/05");
    EXPECT_EQ(graph.GetMode(), crv::Graph::kModeCandle);
    EXPECT_EQ(SeriesValues(graph, 0), (std::vector<float>{50, 51, 52}));
    EXPECT_EQ(SeriesValues(graph, 1), (std::vector<float>{51, 52, 53}));
    EXPECT_EQ(SeriesValues(graph, 2), (std::vector<float>{49, 50, 51}));
    EXPECT_EQ(SeriesValues(graph, 3), (std::vector<float>{50, 51, 52}));
    // Lows and highs 49 .. 53: fine scale, step 0.5 up to 54.
    EXPECT_EQ(graph.ValueAxis().GetMin(), 49);
    EXPECT_EQ(graph.ValueAxis().GetMax(), 54);
    EXPECT_EQ(graph.GetCandleColor(), crv::PaletteColor(settings.m_colorPrice));
    for (int line = 1; line < 8; ++line)
        EXPECT_FALSE(graph.IsLineShown(line)) << line;
    EXPECT_TRUE(graph.IsDataReady());
}

TEST_F(PricePaneTest, ChartTypeNeedsAHighColumn)
{
    const struct {
        int priceType;
        bool hasHigh;
        int mode;
    } cases[] = {
        {crv::kPriceLine, true, crv::Graph::kModeLine},
        {crv::kPriceHighLowClose, true, crv::Graph::kModeHighLowClose},
        {crv::kPriceOpenHighLowClose, true, crv::Graph::kModeOpenHighLowClose},
        {crv::kPriceCandlestick, true, crv::Graph::kModeCandle},
        {crv::kPriceCandlestick, false, crv::Graph::kModeLine},
        {crv::kPriceHighLowClose, false, crv::Graph::kModeLine},
    };
    for (const auto& c : cases) {
        SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}), c.hasHigh);
        doc.m_priceType = c.priceType;
        pane.OnUpdate();
        EXPECT_EQ(graph.GetMode(), c.mode) << c.priceType << " " << c.hasHigh;
    }
}

// The average of 50 first exists at index 49 of the history. With 300 records and 252 shown, 48
// days are hidden and the line starts at position 49 - 48 = 1; one more record moves the start to
// 0.
TEST_F(PricePaneTest, SmaOfFiftyStartsWhereItIsValid)
{
    const struct {
        std::size_t records;
        int first;
    } cases[] = {{300, 1}, {301, 0}};
    doc.m_showSma = 1;
    settings.m_smaLine2 = 0;
    for (const auto& c : cases) {
        SetHistory(doc, Weekdays(2004y / January / 5d, RisingCloses(c.records, 50, 0.25)));
        doc.m_daysShown = 252;
        pane.OnUpdate();
        EXPECT_TRUE(graph.IsLineShown(1));
        EXPECT_FALSE(graph.IsLineShown(2));
        EXPECT_EQ(graph.GetFirstPosition(4), c.first) << c.records;
        // Newest: the average of the last 50 closes of a line rising by 0.25 a day.
        const float newest = 50 + 0.25f * (static_cast<float>(c.records) - 25.5f);
        // For 300 records the last 50 closes have indexes 250 to 299 with a mean of 274.5, so the
        // value is 50 + 0.25 * 274.5 = 118.625. Position 251 is the newest of the 252 shown days.
        EXPECT_NEAR(graph.GetValue(4, 251), newest, 1e-3);
    }
}

TEST_F(PricePaneTest, SmaWithFirstPeriodZeroDrawsOnlyTheSecond)
{
    SetHistory(doc, Weekdays(2004y / January / 5d, RisingCloses(300)));
    doc.m_showSma = 1;
    settings.m_smaLine1 = 0;
    settings.m_smaLine2 = 20;
    pane.OnUpdate();
    EXPECT_FALSE(graph.IsLineShown(1));
    EXPECT_TRUE(graph.IsLineShown(2));
    // A period longer than the history: the line is hidden.
    settings.m_smaLine2 = 400;
    // The line was shown by the update before, so the pane has to switch it off and not merely
    // leave it undrawn.
    pane.OnUpdate();
    EXPECT_FALSE(graph.IsLineShown(2));
}

TEST_F(PricePaneTest, EmaIsSeededWithOneMinusAlphaTimesTheOldestClose)
{
    SetHistory(doc, Weekdays(2005y / March / 7d, {40, 40, 40, 40}));
    doc.m_showEma = 1;
    settings.m_emaLine1 = 3; // alpha 0.5
    settings.m_emaLine2 = 0;
    pane.OnUpdate();
    EXPECT_TRUE(graph.IsLineShown(3));
    EXPECT_FALSE(graph.IsLineShown(4));
    // The seed is 0.5 * 40 = 20, and each day then covers half of the remaining distance to 40:
    // 30, 35, 37.5.
    EXPECT_EQ(SeriesValues(graph, 6), (std::vector<float>{20, 30, 35, 37.5f}));
    // Unlike the simple average, this one has a value from the first day, so no leading days are
    // skipped.
    EXPECT_EQ(graph.GetFirstPosition(6), 0);
    // The EMA's low of 20 widened the axis down from the prices' 39.
    EXPECT_EQ(graph.ValueAxis().GetMin(), 20);
}

TEST_F(PricePaneTest, BollingerBandsAndTheirPeriodOfOne)
{
    // Without high and low columns the price range comes from the closes alone, which makes the
    // widening by the bands visible.
    SetHistory(doc, Weekdays(2005y / March / 7d, {1, 2, 3}), false);
    doc.m_showBollinger = 1;
    settings.m_bollingerPeriod = 3;
    settings.m_bollingerStdDev = 2;
    pane.OnUpdate();
    EXPECT_TRUE(graph.IsLineShown(6));
    EXPECT_TRUE(graph.IsLineShown(7));
    EXPECT_EQ(graph.GetValue(9, 2), 4.0f); // 2 + 2 * 1
    EXPECT_EQ(graph.GetValue(10, 2), 0.0f);
    // A period of 3 has its first full window at index 2, so the filler on the days before it is
    // not drawn.
    EXPECT_EQ(graph.GetFirstPosition(9), 2);
    EXPECT_EQ(graph.GetFirstPosition(10), 2);
    EXPECT_EQ(graph.ValueAxis().GetMax(), 6); // widened for 4 + 1 (fine scale: hi + 1)

    settings.m_bollingerPeriod = 1;
    pane.OnUpdate();
    EXPECT_FALSE(graph.IsLineShown(6));
    EXPECT_FALSE(graph.IsLineShown(7));
}

TEST_F(PricePaneTest, WideningRescalesAndRelabelsTheDates)
{
    // Prices 49 .. 53; a compare line reaching 110 widens the axis to 40 .. 120.
    SetHistory(doc, Weekdays(2005y / March / 28d, {50, 51, 52}));
    // The compare file is written moments later, on the same day as this time, so the pane has no
    // reason to ask about outdated data.
    doc.m_stockData.m_fileTime = std::time(nullptr);
    // The file is stored under the upper-case symbol; a lower-case setting finds it.
    folder.Write("IBM.stk", "Date,Open,High,Low,Close,Volume\n"
                            "30-Mar-05,22,22,22,22,100\n29-Mar-05,11,11,11,11,100\n28-Mar-05,10,10,10,10,100\n");
    doc.m_showCompare = 1;
    settings.m_compareTicker = "ibm";
    pane.OnUpdate();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(graph.IsLineShown(5));
    // The compare closes are scaled to meet this chart's close on the first common day: 50 / 10 =
    // 5, so 10, 11 and 22 become 50, 55 and 110.
    EXPECT_EQ(SeriesValues(graph, 8), (std::vector<float>{50, 55, 110}));
    EXPECT_EQ(graph.ValueAxis().GetMin(), 40);
    EXPECT_EQ(graph.ValueAxis().GetMax(), 120);
    EXPECT_EQ(LabelTexts(graph.ValueAxis()).front(), "40");
    EXPECT_EQ(LabelTexts(graph.ValueAxis()).back(), "120");
}

// A symbol names one chart whatever the letter case of the symbol, the file's name or
// its extension.
TEST_F(PricePaneTest, CompareFindsTheFileInAnyLetterCase)
{
    const struct {
        const char* file;
        const char* symbol;
    } cases[] = {
        {"IBM.stk", "ibm"}, {"Msft.STK", "MSFT"}, {"^spx.Stk", "^SPX"}, {"t.stk", "T"}, {"dell.stk", "dell"},
    };
    for (const auto& c : cases) {
        TempDir data;
        data.Write(c.file, "Date,Close\n9-Mar-05,30\n8-Mar-05,15\n7-Mar-05,15\n");
        pane.SetCompareFolder(data.Path().string());
        SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
        doc.m_stockData.m_fileTime = std::time(nullptr);
        doc.m_showCompare = 1;
        settings.m_compareTicker = c.symbol;
        prompt.shown.clear();
        pane.OnUpdate();
        EXPECT_TRUE(prompt.shown.empty()) << c.file << ": " << (prompt.shown.empty() ? "" : prompt.shown[0]);
        EXPECT_TRUE(graph.IsLineShown(5)) << c.file;
        EXPECT_EQ(SeriesValues(graph, 8), (std::vector<float>{50, 50, 100})) << c.file;
    }
}

TEST_F(PricePaneTest, CompareWithMissingFileUpperCasesAndTells)
{
    SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
    doc.m_showCompare = 1;
    settings.m_compareTicker = "ibm";
    pane.OnUpdate();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], "No data for comparison ticker IBM.\nOpen a chart for IBM first.");
    EXPECT_EQ(prompt.buttons[0], crv::PromptButtons::Ok);
    EXPECT_EQ(settings.m_compareTicker, "IBM");
    EXPECT_FALSE(graph.IsLineShown(5));

    // A symbol that would name a file outside the folder is never opened.
    folder.Write("x.stk", "Date,Close\n7-Mar-05,1\n");
    settings.m_compareTicker = "../x";
    prompt.shown.clear();
    pane.SetCompareFolder((folder.Path() / "sub").string());
    pane.OnUpdate();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_FALSE(graph.IsLineShown(5));
}

TEST_F(PricePaneTest, CompareFileOfAnotherDayAsksFirst)
{
    SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
    doc.m_stockData.m_fileTime = std::time(nullptr) - 3 * 24 * 3600;
    const std::string ibm = folder.Write("IBM.stk", "Date,Close\n9-Mar-05,30\n8-Mar-05,15\n");
    doc.m_showCompare = 1;
    settings.m_compareTicker = "IBM";

    prompt.answers = {crv::PromptAnswer::No};
    pane.OnUpdate();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], "Charts to compare are not updated.\n Continue anyway?");
    EXPECT_EQ(prompt.buttons[0], crv::PromptButtons::YesNo);
    EXPECT_FALSE(graph.IsLineShown(5));
    // Rebuilds keep the answer.
    pane.OnUpdate();
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_FALSE(graph.IsLineShown(5));

    // Another compare file is asked about again. Yes draws it; the compare history has
    // two records for three shown days, so the line starts at position 1 on this
    // chart's close of that day.
    std::filesystem::last_write_time(ibm, std::filesystem::last_write_time(ibm) - hours(24));
    prompt.answers = {crv::PromptAnswer::Yes};
    pane.OnUpdate();
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(graph.IsLineShown(5));
    EXPECT_EQ(graph.GetFirstPosition(8), 1);
    EXPECT_EQ(graph.GetValue(8, 1), 51.0f);
    EXPECT_EQ(graph.GetValue(8, 2), 102.0f);
    pane.OnUpdate();
    EXPECT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(graph.IsLineShown(5));
}

TEST_F(PricePaneTest, TheCompareQuestionComesBackOnlyWhenTheCompareChoiceChanges)
{
    SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
    doc.m_stockData.m_fileTime = std::time(nullptr) - 3 * 24 * 3600;
    folder.Write("IBM.stk", "Date,Close\n9-Mar-05,30\n8-Mar-05,15\n");
    doc.m_showCompare = 1;
    settings.m_compareTicker = "MSFT"; // no file
    const std::string missing = "No data for comparison ticker MSFT.\nOpen a chart for MSFT first.";
    const std::string old = "Charts to compare are not updated.\n Continue anyway?";
    const struct {
        const char* step;
        std::function<void()> change;
        std::vector<std::string> asked; // what this rebuild shows
    } steps[] = {
        {"first rebuild", [] {}, {missing}},
        {"rebuild", [] {}, {}},
        {"another setting", [this] { doc.m_priceType = crv::kPriceLine; }, {}},
        {"compare off", [this] { doc.m_showCompare = 0; }, {}},
        {"compare on again", [this] { doc.m_showCompare = 1; }, {missing}},
        {"another symbol", [this] { settings.m_compareTicker = "IBM"; }, {old}},
        {"rebuild after the answer", [] {}, {}},
        {"asked for by a command", [this] { pane.ForgetCompareAnswer(); }, {old}},
        {"the symbol back", [this] { settings.m_compareTicker = "msft"; }, {missing}},
        {"the file turns up", [this] { folder.Write("MSFT.stk", "Date,Close\n9-Mar-05,30\n8-Mar-05,15\n"); }, {old}},
    };
    for (const auto& step : steps) {
        prompt.shown.clear();
        prompt.answers = {crv::PromptAnswer::No};
        step.change();
        pane.OnUpdate();
        EXPECT_EQ(prompt.shown, step.asked) << step.step;
    }
}

// The compare history comes through the pane's reader, asked for the path the file
// rules give; no reader answer means no data.
TEST_F(PricePaneTest, CompareHistoryComesThroughTheReader)
{
    CNwDoc other{settings};
    SetHistory(other, Weekdays(2005y / March / 7d, {15, 15, 30}));
    std::vector<std::string> asked;
    bool answer = true;
    pane.SetHistoryReader([&](const std::string& path) -> std::shared_ptr<const CStockData> {
        asked.push_back(path);
        return answer ? std::shared_ptr<const CStockData>(std::shared_ptr<void>(), &other.m_stockData) : nullptr;
    });
    folder.Write("IBM.stk", "Date,Close\n9-Mar-05,99\n8-Mar-05,99\n7-Mar-05,99\n");
    SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
    other.m_stockData.m_fileTime = doc.m_stockData.m_fileTime = std::time(nullptr);
    doc.m_showCompare = 1;
    settings.m_compareTicker = "ibm";
    pane.OnUpdate();
    EXPECT_EQ(asked, (std::vector<std::string>{(folder.Path() / "IBM.stk").string()}));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(graph.IsLineShown(5));
    EXPECT_EQ(SeriesValues(graph, 8), (std::vector<float>{50, 50, 100}));

    answer = false;
    pane.OnUpdate();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], "No data for comparison ticker IBM.\nOpen a chart for IBM first.");
    EXPECT_FALSE(graph.IsLineShown(5));
}

TEST_F(PricePaneTest, DayNumbersOnShortSpansMarkTheDayBeforeAGap)
{
    const struct {
        year_month_day start;
        std::size_t days;
        Labels expected;
    } cases[] = {
        // Mon 7 .. Tue 22 March: the Fridays 11 and 18; the newest day is two
        // positions after the last label.
        {2005y / March / 7d, 12, {{5, "11"}, {10, "18"}}},
        // A new month gets its name; the Thursday before 1 April is left alone.
        {2005y / March / 28d, 11, {{5, "Apr"}, {10, "8"}}},
        // The Friday before a new month is left to the month's name; the newest day
        // counts as followed by a gap.
        {2005y / April / 18d, 15, {{5, "22"}, {11, "May"}, {15, "6"}}},
    };
    for (const auto& c : cases) {
        SetHistory(doc, Weekdays(c.start, RisingCloses(c.days)));
        // A span of 63 days is short enough for day numbers; the histories here are shorter still,
        // so all of their days are shown.
        doc.m_daysShown = 63;
        pane.OnUpdate();
        EXPECT_EQ(DateLabels(), c.expected);
    }
}

TEST_F(PricePaneTest, SixMonthsShowMonthNamesOnly)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(126)));
    doc.m_daysShown = 126;
    pane.OnUpdate();
    const Labels labels = DateLabels();
    std::vector<std::string> texts;
    for (const auto& label : labels)
        texts.push_back(label.second);
    // January has no label, since the chart begins on the 3rd and shows no change into that month.
    EXPECT_EQ(texts, (std::vector<std::string>{"Feb", "Mar", "Apr", "May", "Jun"}));
    EXPECT_EQ(labels.front().first, 22); // 1 February is the 22nd weekday from 3 January

    doc.m_daysShown = 63; // the same history on three months gains day numbers
    pane.OnUpdate();
    // The last 63 days run from 31 March to 27 June and enter only April, May and June. More than
    // three labels therefore proves that day numbers are among them.
    EXPECT_GT(DateLabels().size(), 3u);
}

TEST_F(PricePaneTest, CrosshairFollowsTheShowDataOption)
{
    SetHistory(doc, Weekdays(2005y / March / 7d, {50, 51, 52}));
    doc.m_showData = 1;
    pane.OnUpdate();
    EXPECT_TRUE(graph.IsCrosshairEnabled());
    // The option is applied on each update in both directions, so a crosshair that was on must go
    // away again.
    doc.m_showData = 0;
    pane.OnUpdate();
    EXPECT_FALSE(graph.IsCrosshairEnabled());
}

TEST_F(PricePaneTest, LogScaleCarriesPricesAndOverlaysByTheirLogarithms)
{
    // 253 days rising geometrically from 10 to 900, lows 1 below, highs 1 above.
    std::vector<double> closes;
    for (int i = 0; i <= 252; ++i)
        closes.push_back(10 * std::pow(90.0, i / 252.0));
    SetHistory(doc, Weekdays(2004y / January / 5d, closes));
    doc.m_showSma = 1;
    settings.m_smaLine1 = 50;
    settings.m_smaLine2 = 0;
    doc.m_priceType = crv::kPriceLine;
    doc.m_logScale = 1;
    pane.OnUpdate();
    const CGraphAxis& axis = graph.ValueAxis();
    ASSERT_TRUE(axis.IsLogarithmic());
    // lows from 9, highs up to 901: labelled in 1-2-5 steps, the ends whole mantissas
    EXPECT_DOUBLE_EQ(axis.GetMin(), 9);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 1000);
    // the date labels survive the log scaling
    EXPECT_GT(graph.DateAxis().TickCount(), 0u);
    // Equal ratios are equal heights: the line climbs by the same step every day.
    const CGraphLayer& line = graph.Line(0);
    ASSERT_EQ(line.Size(), 252u);
    const int first = line.At(1).m_y2 - line.At(1).m_y1;
    const int last = line.At(251).m_y2 - line.At(251).m_y1;
    EXPECT_LE(std::abs(first - last), 1);
    // The overlay stands where its own values lie on the log axis.
    ASSERT_TRUE(graph.IsLineShown(1));
    const CGraphLayer& sma = graph.Line(1);
    ASSERT_GT(sma.Size(), 0u);
    const int p = graph.GetPositionCount() - 1;
    EXPECT_EQ(sma.At(sma.Size() - 1).m_y2, graph.YFromValue(graph.GetValue(4, p)));

    // Back on the linear axis the same chart is whole units again.
    doc.m_logScale = 0;
    pane.OnUpdate();
    EXPECT_FALSE(graph.ValueAxis().IsLogarithmic());
    EXPECT_EQ(graph.ValueAxis().GetMin(), 0);
}

TEST_F(PricePaneTest, LogScaleLeavesADamagedZeroLowBelowThePlot)
{
    std::vector<TestDay> days = Weekdays(2005y / March / 7d, {50, 52, 54, 56, 58, 60});
    days[2].low = 0; // a damaged line of the file
    SetHistory(doc, days);
    doc.m_logScale = 1;
    pane.OnUpdate();
    const CGraphAxis& axis = graph.ValueAxis();
    ASSERT_TRUE(axis.IsLogarithmic());
    // the axis is chosen from the lows above zero: 49 .. 61
    EXPECT_GT(axis.GetMin(), 40);
    EXPECT_LE(axis.GetMin(), 49);
    EXPECT_GE(axis.GetMax(), 61);
    // that day's bar reaches down out of the plot (the drawing clips it) ...
    const int bottom = graph.PlotRect().bottom;
    EXPECT_LT(graph.Line(0).At(4).m_y2, bottom);
    // ... and every other day stays inside it
    for (std::size_t s = 0; s < graph.Line(0).Size(); ++s) {
        if (s == 4)
            continue;
        EXPECT_GE(graph.Line(0).At(s).m_y1, bottom) << s;
        EXPECT_GE(graph.Line(0).At(s).m_y2, bottom) << s;
    }
}
