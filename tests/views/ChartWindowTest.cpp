#include "views/ChartWindow.h"

#include <gtest/gtest.h>

using crv::BarRange;

TEST(ChartWindowTest, Clamp)
{
    struct Case {
        BarRange in;
        int count;
        BarRange out;
    };
    const Case cases[] = {
        {{10, 50}, 100, {10, 50}},  {{-5, 20}, 100, {0, 25}}, // past the oldest bar: moved in, same length
        {{90, 120}, 100, {69, 99}},                           // past the newest bar
        {{-10, 200}, 100, {0, 99}},                           // longer than the history
        {{40, 42}, 100, {37, 46}},                            // too short: grows around its middle to ten bars
        {{0, 2}, 100, {0, 9}},      {{3, 3}, 4, {0, 3}},      // a history of four bars shows all four
        {{5, 1}, 100, {0, 9}},      {{0, 5}, 0, {0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crv::ClampRange(c.in, c.count), c.out) << c.in.m_first << ".." << c.in.m_last;
}

TEST(ChartWindowTest, ZoomKeepsTheAnchorInPlace)
{
    // 101 bars 100 .. 200, anchor in the middle: halving keeps it in the middle.
    EXPECT_EQ(crv::ZoomRange({100, 200}, 150, 0.5, 1000), (BarRange{125, 175}));
    // Anchored at the newest bar, the window keeps ending there.
    EXPECT_EQ(crv::ZoomRange({100, 200}, 200, 0.5, 1000), (BarRange{150, 200}));
    EXPECT_EQ(crv::ZoomRange({100, 200}, 200, 2.0, 1000), (BarRange{0, 201}));
    // Zooming out stops at the ends of the history, and in at ten bars.
    EXPECT_EQ(crv::ZoomRange({100, 200}, 150, 20.0, 1000), (BarRange{0, 999}));
    EXPECT_EQ(crv::ZoomRange({100, 110}, 105, 0.1, 1000), (BarRange{100, 109}));
    // A small factor still moves by a bar.
    EXPECT_EQ(crv::ZoomRange({100, 109}, 109, 1.01, 1000).Count(), 11);
}

TEST(ChartWindowTest, PanAndEnds)
{
    EXPECT_EQ(crv::PanRange({100, 200}, 10, 1000), (BarRange{110, 210}));
    EXPECT_EQ(crv::PanRange({100, 200}, -150, 1000), (BarRange{0, 100}));
    EXPECT_EQ(crv::PanRange({100, 200}, 5000, 1000), (BarRange{899, 999}));
    EXPECT_EQ(crv::OldestEnd({100, 200}, 1000), (BarRange{0, 100}));
    EXPECT_EQ(crv::NewestEnd({100, 200}, 1000), (BarRange{899, 999}));
    EXPECT_EQ(crv::NewestRange(252, 1000), (BarRange{748, 999}));
    EXPECT_EQ(crv::NewestRange(252, 40), (BarRange{0, 39}));
}

TEST(ChartWindowTest, DatesAndRanges)
{
    const std::vector<int> dates = {20250102, 20250103, 20250106, 20250107, 20250108};
    struct Case {
        int first, last;
        BarRange out;
    };
    const Case cases[] = {
        {20250103, 20250107, {1, 3}}, {20250104, 20250105, {0, -1}}, // a weekend holds no bar
        {20240101, 20251231, {0, 4}}, {20250104, 20250106, {2, 2}},  {20250108, 20250102, {0, -1}}, // first after last
    };
    for (const Case& c : cases)
        EXPECT_EQ(crv::RangeOfDates(dates, c.first, c.last), c.out) << c.first << ".." << c.last;
    EXPECT_EQ(crv::WindowOfRange(dates, {1, 3}), (crv::ChartWindow{false, 20250103, 20250107}));
    EXPECT_TRUE(crv::WindowOfRange(dates, {3, 9}).m_span);
}
