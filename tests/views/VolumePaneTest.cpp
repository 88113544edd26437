#include "views/VolumePane.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

class VolumePaneTest : public ::testing::Test {
protected:
    VolumePaneTest() { graph.Resize(600, -150); }

    CChartSettings settings;
    CNwDoc doc{settings};
    crv::Graph graph;
};

} // namespace

TEST_F(VolumePaneTest, UpAndDownDaysInTheirOwnSeries)
{
    // Volumes 1000 .. 1004; the third day closes unchanged and counts as up.
    SetHistory(doc, Weekdays(2005y / March / 7d, {10, 11, 11, 9, 12}));
    doc.m_daysShown = 63;
    crv::VolumePane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_EQ(graph.Title().m_text, "Volume");
    EXPECT_EQ(graph.GetMode(), crv::Graph::kModeBars);
    EXPECT_EQ(graph.GetBarSeriesCount(), 2);
    EXPECT_EQ(SeriesValues(graph, 1), (std::vector<float>{1000, 1001, 1002, 0, 1004}));
    EXPECT_EQ(SeriesValues(graph, 0), (std::vector<float>{0, 0, 0, 1003, 0}));
    // Step 250 for the range 0 .. 1004.
    EXPECT_EQ(graph.ValueAxis().GetMax(), 1250);
    EXPECT_EQ(LabelTexts(graph.ValueAxis()), (std::vector<std::string>{"0", "250", "500", "750", "1000", "1250"}));
    // Default colours: up red, down blue.
    EXPECT_EQ(graph.GetLineColor(1), (crv::LineColor{255, 0, 0}));
    EXPECT_EQ(graph.GetLineColor(0), (crv::LineColor{0, 0, 255}));
    EXPECT_EQ(graph.GetLineColor(2), crv::PaletteColor(settings.m_colorVolAvg));
}

TEST_F(VolumePaneTest, OldestShownDayIsAnUpDay)
{
    // Every day closes lower; only the oldest shown one is drawn as up.
    SetHistory(doc, Weekdays(2005y / January / 3d, RisingCloses(70, 100, -0.5)));
    doc.m_daysShown = 63;
    crv::VolumePane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    const std::vector<float> up = SeriesValues(graph, 1);
    const std::vector<float> down = SeriesValues(graph, 0);
    ASSERT_EQ(up.size(), 63u);
    EXPECT_EQ(up[0], 1007.0f); // the 8th day of the history
    EXPECT_EQ(down[0], 0.0f);
    for (std::size_t p = 1; p < up.size(); ++p) {
        EXPECT_EQ(up[p], 0.0f) << p;
        EXPECT_EQ(down[p], static_cast<float>(1007 + p)) << p;
    }
}

TEST_F(VolumePaneTest, AverageLineStartsWhereItsValuesAreValid)
{
    const struct {
        std::size_t records;
        int first;
    } cases[] = {{300, 1}, {301, 0}};
    for (const auto& c : cases) {
        SetHistory(doc, Weekdays(2004y / January / 5d, RisingCloses(c.records)));
        doc.m_daysShown = 252;
        doc.m_avgVolume = 1;
        crv::Graph g;
        g.Resize(600, -150);
        crv::VolumePane pane(g, doc.m_stockData, doc, settings);
        pane.OnUpdate();
        EXPECT_TRUE(g.IsLineShown(2));
        EXPECT_EQ(g.GetFirstPosition(2), c.first) << c.records;
        // Position 251 shows the newest day: the average of volumes N-50 .. N-1 is 1000 + N - 25.5.
        EXPECT_FLOAT_EQ(g.GetValue(2, 251), 1000.0f + static_cast<float>(c.records) - 25.5f);
    }
}

TEST_F(VolumePaneTest, AverageHiddenWhenOffOrTooShort)
{
    SetHistory(doc, Weekdays(2004y / January / 5d, RisingCloses(40)));
    doc.m_avgVolume = 1;
    crv::VolumePane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate(); // 40 records, period 50
    EXPECT_FALSE(graph.IsLineShown(2));
    settings.m_volumeAvgPeriod = 10;
    pane.OnUpdate();
    EXPECT_TRUE(graph.IsLineShown(2));
    doc.m_avgVolume = 0;
    pane.OnUpdate();
    EXPECT_FALSE(graph.IsLineShown(2));
}

TEST_F(VolumePaneTest, AllZeroVolumes)
{
    std::vector<TestDay> days = Weekdays(2005y / March / 7d, {10, 11, 12});
    for (TestDay& day : days)
        day.volume = 0;
    SetHistory(doc, days);
    crv::VolumePane pane(graph, doc.m_stockData, doc, settings);
    pane.OnUpdate();
    EXPECT_EQ(graph.ValueAxis().GetMin(), 0);
    EXPECT_EQ(graph.ValueAxis().GetMax(), 1);
    EXPECT_EQ(SeriesValues(graph, 1), (std::vector<float>{0, 0, 0}));
}
