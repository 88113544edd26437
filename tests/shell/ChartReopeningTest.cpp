#include "shell/ChartReopening.h"
#include "settings/MemoryProfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

TEST(ChartReopening, RecordsChartsOnlyWhileExitingOrRelayouting)
{
    crv::MemoryProfile profile;
    crv::ChartReopening book;
    const crv::WindowPlacementRecord placement{{0, 0, 300, 200}, {0, 1}};

    EXPECT_FALSE(book.RecordChart(profile, "/tmp/IBM.stk", placement));
    EXPECT_EQ(profile.Size(), 0u);

    book.m_relayoutPending = 1;
    EXPECT_TRUE(book.RecordChart(profile, "/tmp/IBM.stk", placement));
    book.m_relayoutPending = 0;

    book.BeginExit();
    EXPECT_EQ(book.m_chartCount, 0);
    EXPECT_TRUE(book.RecordChart(profile, "/a/IBM.stk", placement));
    EXPECT_TRUE(book.RecordChart(profile, "/a/MSFT.stk", {{5, 6, 700, 800}, {1, 1}}));
    EXPECT_TRUE(book.WriteTotal(profile));

    EXPECT_EQ(profile.GetInt("Window size", "total", -1), 2);
    EXPECT_EQ(profile.GetString("1", "path"), "/a/IBM.stk");
    EXPECT_EQ(profile.GetString("2", "path"), "/a/MSFT.stk");
    EXPECT_EQ(profile.GetString("2", "Rect"), "0005 0006 0700 0800");
    EXPECT_EQ(profile.GetInt("2", "icon", -1), 1);
    EXPECT_EQ(profile.GetInt("2", "max", -1), 1);
}

TEST(ChartReopening, ReopensUsableFilesInSectionOrderEachWithItsSectionsPlacement)
{
    crv::MemoryProfile profile;
    profile.WriteInt("Window size", "total", 4);
    profile.WriteString("1", "path", "a.stk");
    profile.WriteString("1", "Rect", "0010 0020 0300 0400");
    profile.WriteInt("1", "max", 0);
    profile.WriteString("2", "path", "gone.stk");
    profile.WriteString("2", "Rect", "0001 0002 0003 0004");
    // Section 3 was never written: an empty path.
    profile.WriteString("4", "path", "d.stk");
    profile.WriteString("4", "Rect", "0050 0060 0700 0800");
    profile.WriteInt("4", "icon", 1);
    profile.WriteString("5", "path", "stale.stk"); // beyond "total": unread

    crv::ChartReopening book;
    book.m_chartCount = 7;
    const std::set<std::string> usable = {"a.stk", "d.stk", "stale.stk"};
    struct Opened {
        std::string path;
        int number;
        crv::PlacementRect rect;
        crv::PlacementFlags flags;
    };
    std::vector<Opened> opened;
    book.ReopenCharts(
        profile, [&](const std::string& path) { return usable.count(path) != 0; },
        [&](const std::string& path, const crv::ChartRestore& restore) {
            opened.push_back({path, restore.number, restore.placement.rect, restore.placement.flags});
        });

    const std::vector<Opened> expected = {
        {"a.stk", 1, crv::PlacementRect{10, 20, 300, 400}, crv::PlacementFlags{0, 0}},
        {"d.stk", 4, crv::PlacementRect{50, 60, 700, 800}, crv::PlacementFlags{1, 1}},
    };
    ASSERT_EQ(opened.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(opened[i].path, expected[i].path) << i;
        EXPECT_EQ(opened[i].number, expected[i].number) << i;
        EXPECT_EQ(opened[i].rect, expected[i].rect) << i;
        EXPECT_EQ(opened[i].flags, expected[i].flags) << i;
    }
    EXPECT_EQ(book.m_chartCount, 0);
}

TEST(ChartReopening, AnEditedHugeTotalReadsABoundedNumberOfSections)
{
    // A total of INT_MAX once made the start read two billion sections and step the
    // section number past the largest int.
    for (const int total : {std::numeric_limits<int>::max(), crv::ChartReopening::kMaxReopenedCharts + 1}) {
        crv::MemoryProfile profile;
        profile.WriteInt("Window size", "total", total);
        profile.WriteString("1", "path", "a.stk");
        profile.WriteString("2", "path", "b.stk");
        crv::ChartReopening book;
        int asked = 0;
        std::vector<std::string> opened;
        book.ReopenCharts(
            profile,
            [&](const std::string& path) {
                ++asked;
                return !path.empty();
            },
            [&](const std::string& path, const crv::ChartRestore&) { opened.push_back(path); });
        EXPECT_EQ(opened, (std::vector<std::string>{"a.stk", "b.stk"}));
        EXPECT_EQ(asked, crv::ChartReopening::kMaxReopenedCharts);
    }
}

TEST(ChartReopening, SectionWithoutRectRestoresTheDefaultRectangleMaximised)
{
    crv::MemoryProfile profile;
    profile.WriteString("1", "path", "a.stk");
    const crv::WindowPlacementRecord record = crv::ChartReopening::ReadSection(profile, 1);
    EXPECT_EQ(record.rect, crv::kDefaultPlacementRect);
    EXPECT_EQ(record.flags, (crv::PlacementFlags{0, 1}));
}

TEST(ChartReopening, EachChartsWindowAndPeriodGoIntoItsSectionAndComeBackWithIt)
{
    crv::MemoryProfile profile;
    crv::ChartReopening book;
    book.BeginExit();
    const crv::ChartViewKeys weekly{crv::ChartWindow{false, 20040105, crv::kNewestDate}, crv::BarPeriod::Weekly};
    book.RecordChart(profile, "a.stk", {}, weekly);
    book.RecordChart(profile, "b.stk", {}); // the span in daily bars
    book.WriteTotal(profile);

    std::vector<crv::ChartViewKeys> views;
    book.ReopenCharts(
        profile, [](const std::string&) { return true; },
        [&](const std::string&, const crv::ChartRestore& restore) { views.push_back(restore.view); });
    EXPECT_EQ(views, (std::vector<crv::ChartViewKeys>{weekly, {}}));
}
