#include "shell/NwDoc.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

class NwDocTest : public ::testing::Test {
protected:
    CChartSettings settings;
};

} // namespace

TEST_F(NwDocTest, PanesAreCompactedWithVolumeDroppedForFilesWithoutVolume)
{
    using Panes = std::array<int, 6>;
    const struct {
        Panes defaults;
        bool fileHasVolume;
        Panes panes;
        int paneCount;
    } cases[] = {
        {{7, 0, 0, 0, 0, 0}, 1, {7, 0, 0, 0, 0, 0}, 2},
        {{7, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0}, 1}, // an index: the price pane alone
        {{7, 0, 0, 3, 0, 0}, 1, {7, 3, 0, 0, 0, 0}, 3},
        {{1, 0, 0, 4, 7, 0}, 0, {1, 4, 0, 0, 0, 0}, 3}, // MACD, RSI
        {{0, 0, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0, 0}, 1},
        {{1, 2, 3, 4, 5, 6}, 1, {1, 2, 3, 4, 5, 6}, 7},
        {{7, 7, 0, 0, 0, 7}, 0, {0, 0, 0, 0, 0, 0}, 1},
        {{99, 0, -2, 5, 0, 8}, 1, {5, 0, 0, 0, 0, 0}, 2}, // codes from an edited profile make no pane
    };
    for (const auto& c : cases) {
        settings.m_indicators = c.defaults;
        const CNwDoc doc(settings, c.fileHasVolume);
        EXPECT_EQ(doc.m_panes, c.panes);
        EXPECT_EQ(doc.GetPaneCount(), c.paneCount);
    }
}

TEST_F(NwDocTest, CopiesDisplayDefaultsAndMapsTheTimeSpans)
{
    settings.m_priceType = 3;
    settings.m_showBollinger = 1;
    settings.m_showCompare = 1;
    settings.m_showEma = 0;
    settings.m_showSma = 1;
    settings.m_showData = 1;
    settings.m_avgVolume = 0;
    // The span doubles with each step of the code, so code 3 gives 63 * 2 * 2 * 2 = 504.
    const struct {
        int timeline;
        int days;
    } spans[] = {{0, 63}, {1, 126}, {2, 252}, {3, 504}};
    for (const auto& span : spans) {
        settings.m_timeline = span.timeline;
        const CNwDoc doc(settings);
        EXPECT_EQ(doc.m_daysShown, span.days);
        EXPECT_EQ(doc.m_timeline, span.timeline);
        EXPECT_EQ(doc.m_priceType, 3);
        EXPECT_EQ(doc.m_showBollinger, 1);
        EXPECT_EQ(doc.m_showCompare, 1);
        EXPECT_EQ(doc.m_showEma, 0);
        EXPECT_EQ(doc.m_showSma, 1);
        EXPECT_EQ(doc.m_showData, 1);
        EXPECT_EQ(doc.m_avgVolume, 0);
    }
}

TEST_F(NwDocTest, AnUnknownTimeSpanLeavesTheDaysShown)
{
    CNwDoc doc(settings);
    doc.m_timeline = 0;
    doc.ChangeTimeline();
    EXPECT_EQ(doc.m_daysShown, 63);
    // 4 is one past the last known code. The span is 63 by now, so a fall back to the default 252
    // would show.
    doc.m_timeline = 4;
    doc.ChangeTimeline();
    EXPECT_EQ(doc.m_daysShown, 63);
}

TEST_F(NwDocTest, ChangesReachTheViewsAndDoNotTouchThePanes)
{
    CNwDoc doc(settings);
    int updates = 0;
    const crv::Subscription first = doc.Subscribe([&] { ++updates; });
    const crv::Subscription second = doc.Subscribe([&] { ++updates; });

    const CChartSettings previous = settings;
    settings.m_indicators = {1, 2, 3, 0, 0, 0};
    settings.m_showData = 1;
    settings.m_timeline = 0;
    doc.ApplyShowData();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(doc.m_showData, 1);
    EXPECT_EQ(doc.m_daysShown, 252); // ApplyShowData keeps the chart's own time span

    doc.RefreshDisplayDefaults(previous);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(doc.m_daysShown, 63);
    EXPECT_EQ(doc.m_panes, (std::array<int, 6>{7, 0, 0, 0, 0, 0}));
}

TEST_F(NwDocTest, NewDisplayDefaultsReplaceOnlyTheChoicesTheyChange)
{
    // The chart's own choices, as its commands left them: a type and a span of its own.
    CNwDoc doc(settings);
    doc.m_priceType = crv::kPriceCandlestick;
    doc.m_timeline = 0;
    const crv::DisplayChoices own = doc.DisplayChoices();
    const CChartSettings previous = settings;

    // Unchanged defaults leave every choice.
    doc.TakeChangedDisplayDefaults(previous);
    EXPECT_EQ(doc.DisplayChoices(), own);

    const struct {
        int CChartSettings::*field;
        int value;
        int CNwDoc::*taken;
    } changes[] = {
        {&CChartSettings::m_priceType, crv::kPriceLine, &CNwDoc::m_priceType},
        {&CChartSettings::m_timeline, 3, &CNwDoc::m_timeline},
        {&CChartSettings::m_showBollinger, 1, &CNwDoc::m_showBollinger},
        {&CChartSettings::m_showCompare, 1, &CNwDoc::m_showCompare},
        {&CChartSettings::m_showEma, 1, &CNwDoc::m_showEma},
        {&CChartSettings::m_showSma, 1, &CNwDoc::m_showSma},
        {&CChartSettings::m_showData, 1, &CNwDoc::m_showData},
        {&CChartSettings::m_avgVolume, 0, &CNwDoc::m_avgVolume},
    };
    for (const auto& change : changes) {
        doc.SetDisplayChoices(own);
        settings = previous;
        settings.*change.field = change.value;
        ASSERT_NE(settings.*change.field, previous.*change.field);
        doc.TakeChangedDisplayDefaults(previous);
        EXPECT_EQ(doc.*change.taken, change.value);
        // Everything else stays as the chart had it.
        doc.*change.taken = own[static_cast<std::size_t>(&change - changes)];
        EXPECT_EQ(doc.DisplayChoices(), own) << &change - changes;
    }
    settings = previous;
    settings.m_timeline = 3;
    doc.SetDisplayChoices(own);
    doc.TakeChangedDisplayDefaults(previous);
    EXPECT_EQ(doc.m_daysShown, 504);
}

TEST_F(NwDocTest, OpensMissingFilesAsEmptyChartsAndReloads)
{
    TempDir dir;
    CNwDoc missing(settings);
    EXPECT_TRUE(missing.OnOpenDocument(dir.File("none.stk")));
    EXPECT_TRUE(missing.m_stockData.m_records.empty());

    const std::string path = dir.Write("ibm.stk", "Date,Close\n2-Mar-05,10\n");
    CNwDoc doc(settings);
    int updates = 0;
    const crv::Subscription listener = doc.Subscribe([&] { ++updates; });
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.m_stockData.m_records.size(), 1u);
    EXPECT_EQ(updates, 0);

    dir.Write("ibm.stk", "Date,Close\n3-Mar-05,11\n2-Mar-05,10\n");
    doc.ReloadData();
    EXPECT_EQ(doc.m_stockData.m_records.size(), 2u);
    EXPECT_EQ(doc.m_stockData.GetClose(0), 11.0);
    EXPECT_EQ(updates, 1);
}

TEST_F(NwDocTest, SavingNeverWritesTheFile)
{
    TempDir dir;
    // The CRLF line ends let the byte comparison catch even a rewrite that only changes newlines.
    const std::string bytes = "Date,Close\r\n2-Mar-05,10\r\n";
    const std::string path = dir.Write("ibm.stk", bytes);
    CNwDoc doc(settings);
    doc.OnOpenDocument(path);
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST_F(NwDocTest, ListenersHearUpdatesInOrderWhileSubscribed)
{
    CNwDoc doc(settings);
    std::vector<int> heard;
    crv::Subscription a = doc.Subscribe([&] { heard.push_back(1); });
    auto b = std::make_unique<crv::Subscription>(doc.Subscribe([&] { heard.push_back(2); }));
    crv::Subscription c = doc.Subscribe([&] { heard.push_back(3); });
    doc.UpdateAllViews();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));

    heard.clear();
    b.reset();
    doc.UpdateAllViews();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));

    // A moved subscription keeps its listener; the one it was moved from owns none.
    heard.clear();
    crv::Subscription moved = std::move(a);
    a.Reset();
    doc.UpdateAllViews();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

namespace {

// A file of `days` weekdays from Monday 3 January 2005 on, newest first, closes 1, 2, ...
std::string WeekdayFile(int days)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<std::string> lines;
    std::tm date{};
    date.tm_year = 105;
    date.tm_mon = 0;
    date.tm_mday = 3;
    date.tm_hour = 12;
    for (int close = 1; close <= days;) {
        std::mktime(&date);
        if (date.tm_wday != 0 && date.tm_wday != 6) {
            char line[64];
            std::snprintf(line, sizeof line, "%d-%s-%02d,%d\n", date.tm_mday, kMonths[date.tm_mon], date.tm_year % 100,
                          close);
            lines.push_back(line);
            ++close;
        }
        ++date.tm_mday;
    }
    std::string text = "Date,Close\n";
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        text += *it;
    return text;
}

} // namespace

TEST_F(NwDocTest, NavigationMovesTheWindowAndUpdatesTheViews)
{
    TempDir dir;
    const std::string path = dir.Write("abc.stk", WeekdayFile(300));
    CNwDoc doc(settings);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    int updates = 0;
    const crv::Subscription listener = doc.Subscribe([&] { ++updates; });
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{48, 299})); // a new chart: the year's span

    doc.SetRange({100, 149});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{100, 149}));
    EXPECT_FALSE(doc.m_window.m_span);
    // Clamped: ten bars at least, inside the history.
    doc.SetRange({295, 297});
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{290, 299}));
    EXPECT_EQ(doc.m_window.m_last, crv::kNewestDate);
    // Two dates with a weekend between them hold too few bars: ten around them.
    doc.SetWindow({false, 20050107, 20050110});
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{0, 9}));
    doc.SetWindow({false, 20050103, 20050131});
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{0, 20}));
    EXPECT_EQ(doc.m_window, (crv::ChartWindow{false, 20050103, 20050131}));

    // Weeks keep the dates shown: the five weeks that hold January's days (the
    // last one ends on 4 February), then those weeks' days.
    doc.SetPeriod(crv::BarPeriod::Weekly);
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{0, 4}));
    EXPECT_EQ(doc.Bars().Shown().GetClose(0), 25);
    doc.SetPeriod(crv::BarPeriod::Daily);
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{0, 24}));

    // The span commands show their span at the newest bar again.
    doc.ShowSpan(0);
    EXPECT_TRUE(doc.m_window.m_span);
    EXPECT_EQ(doc.m_daysShown, 63);
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{237, 299}));
    EXPECT_EQ(updates, 7);

    // A window at the newest bar keeps ending there when a reload brings a new day.
    doc.SetRange({250, 299});
    dir.Write("abc.stk", WeekdayFile(301));
    doc.ReloadData();
    EXPECT_EQ(doc.Bars().Range(), (crv::BarRange{250, 300}));
    EXPECT_EQ(doc.Bars().Shown().GetClose(0), 301);
}

TEST(NwDocLook, TheModernAppearanceWritesJanuaryAsItsYear)
{
    CChartSettings settings;
    CNwDoc classic(settings);
    EXPECT_EQ(classic.m_januaryShowsYear, 0);
    settings.m_modernLook = 1;
    CNwDoc modern(settings);
    EXPECT_EQ(modern.m_januaryShowsYear, 1);
    // Preferences switching the look off reaches the open chart, whatever else it kept.
    const CChartSettings previous = settings;
    modern.m_logScale = 1;
    settings.m_modernLook = 0;
    modern.TakeChangedDisplayDefaults(previous);
    EXPECT_EQ(modern.m_januaryShowsYear, 0);
    EXPECT_EQ(modern.m_logScale, 1);
}
