#include "views/MacdPane.h"
#include "views/PricePane.h"
#include "views/VolumePane.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

class PaneLegendTest : public ::testing::Test {
protected:
    PaneLegendTest()
    {
        graph.Resize(600, -300);
        doc.m_daysShown = 63;
    }

    CChartSettings settings;
    CNwDoc doc{settings};
    crv::Graph graph;
    RecordingPrompt prompt;
};

} // namespace

TEST_F(PaneLegendTest, PricePaneListsTheBarAndTheOverlaysFromWhereTheyAreDrawn)
{
    // Monday 3 to Friday 14 January 2005; high, low = close + 1, close - 1; volume 1000 + i.
    SetHistory(doc, Weekdays(2005y / January / 3d, {10, 11, 12, 11, 13, 14, 13, 15, 16, 17}));
    settings.m_smaLine1 = 3;
    settings.m_smaLine2 = 0;
    doc.m_showSma = 1;
    crv::PricePane pane(graph, doc.m_stockData, doc, settings, prompt);
    pane.OnUpdate();
    const struct {
        int position;
        const char* legend;
    } cases[] = {
        // The 3-day average is drawn from the third day on.
        {0, "2005-01-03  O 10.00  H 11.00  L 9.00  C 10.00  V 1000"},
        {1, "2005-01-04  O 11.00  H 12.00  L 10.00  C 11.00  V 1001"},
        {2, "2005-01-05  O 12.00  H 13.00  L 11.00  C 12.00  V 1002  SMA 3 11.00"},
        {9, "2005-01-14  O 17.00  H 18.00  L 16.00  C 17.00  V 1009  SMA 3 16.00"},
        {10, ""}, // no bar there
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::LegendText(pane.Legend(c.position)), c.legend) << c.position;
    // Prices in the text colour, the average in its line's.
    const std::vector<crv::LegendPiece> pieces = pane.Legend(9);
    ASSERT_EQ(pieces.size(), 7u);
    EXPECT_EQ(pieces[4].line, -1);
    EXPECT_EQ(pieces[6].line, 1);

    // Switched off, the average leaves the legend.
    doc.m_showSma = 0;
    pane.OnUpdate();
    EXPECT_EQ(crv::LegendText(pane.Legend(9)), "2005-01-14  O 17.00  H 18.00  L 16.00  C 17.00  V 1009");
}

TEST_F(PaneLegendTest, AHistoryWithoutHighAndLowListsNeither)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, {10, 11, 12}), false);
    crv::PricePane pane(graph, doc.m_stockData, doc, settings, prompt);
    pane.OnUpdate();
    EXPECT_EQ(crv::LegendText(pane.Legend(2)), "2005-01-05  O 12.00  C 12.00  V 1002");
}

TEST_F(PaneLegendTest, VolumePaneGivesTheBarOfEitherDirectionInItsColour)
{
    // The fourth day closes lower: a down bar in line 0; the others are up, in line 1.
    SetHistory(doc, Weekdays(2005y / March / 7d, {10, 11, 11, 9, 12}));
    crv::VolumePane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    const struct {
        int position;
        const char* text;
        int line;
    } cases[] = {{2, "Vol 1002", 1}, {3, "Vol 1003", 0}, {4, "Vol 1004", 1}};
    for (const auto& c : cases) {
        const std::vector<crv::LegendPiece> pieces = pane.Legend(c.position);
        ASSERT_EQ(pieces.size(), 2u) << c.position;
        EXPECT_EQ(pieces[1], (crv::LegendPiece{c.text, c.line})) << c.position;
    }
}

TEST_F(PaneLegendTest, MacdPaneNamesBothLinesWithTheValuesItDraws)
{
    SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(60)));
    crv::MacdPane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    const int newest = graph.GetPositionCount() - 1;
    const std::vector<crv::LegendPiece> pieces = pane.Legend(newest);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1],
              (crv::LegendPiece{
                  "MACD " + crv::FormatLegendNumber(graph.GetValue(0, newest), crv::LegendFormat::Indicator), 0}));
    EXPECT_EQ(pieces[2],
              (crv::LegendPiece{
                  "Signal " + crv::FormatLegendNumber(graph.GetValue(4, newest), crv::LegendFormat::Indicator), 1}));
}
