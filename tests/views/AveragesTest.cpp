#include "views/Averages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Series = std::vector<float>;

// The ASSERT leaves only this helper, not the calling test, but it keeps the loop from reading
// past the end of a shorter result.
void ExpectSeries(const Series& actual, const Series& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "index " << i;
}

} // namespace

TEST(ExponentialAverage, SeedsWithOneMinusAlphaTimesTheFirstValue)
{
    const struct {
        Series x;
        int period;
        Series expected;
    } cases[] = {
        {{10, 20, 30}, 3, {5, 12.5f, 21.25f}},     // alpha 0.5
        {{10, 10}, 4, {6, 7.6f}},                  // alpha 0.4: 0.6 * 10, 4 + 0.6 * 6
        {{7, 8, 9}, 1, {0, 8, 9}},                 // alpha 1: the seed is 0, then the input itself
        {{4}, 12, {4.0f * (1.0f - 2.0f / 13.0f)}}, // a single value is valid too
        {{-2, 2}, 3, {-1, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        ExpectSeries(ExponentialAverage(c.x, c.period), c.expected);
    }
}

TEST(ExponentialAverage, NothingForPeriodZeroOrNoValues)
{
    EXPECT_TRUE(ExponentialAverage({1, 2, 3}, 0).empty());
    EXPECT_TRUE(ExponentialAverage({1, 2, 3}, -4).empty());
    EXPECT_TRUE(ExponentialAverage({}, 5).empty());
}

TEST(SimpleAverage, ZerosBeforeTheFirstFullWindow)
{
    const struct {
        Series x;
        int period;
        Series expected;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 3, {0, 0, 2, 3, 4}},
        {{1, 2, 3, 4, 5}, 5, {0, 0, 0, 0, 3}},
        {{1, 2, 3, 4, 5}, 1, {1, 2, 3, 4, 5}},
        {{2, 4, 4, 4, 5, 5, 7, 9}, 4, {0, 0, 0, 3.5f, 4.25f, 4.5f, 5.25f, 6.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        ExpectSeries(SimpleAverage(c.x, c.period), c.expected);
        ExpectSeries(SimpleAverage(c.x, c.period, crv::RunningSum::Extended), c.expected);
    }
}

TEST(SimpleAverage, NothingWhenShorterThanThePeriodOrPeriodZero)
{
    EXPECT_TRUE(SimpleAverage({1, 2, 3}, 4).empty());
    EXPECT_TRUE(SimpleAverage({1, 2, 3}, 0).empty());
    EXPECT_TRUE(SimpleAverage({}, 1).empty());
    EXPECT_TRUE(SimpleAverage({1, 2, 3}, 4, crv::RunningSum::Extended).empty());
}

TEST(SimpleAverage, FloatRunningSumCarriesItsRoundingWhileExtendedDoesNot)
{
    // 1e8 + 1 is 1e8 in a float, so the float sum forgets the ones it added and
    // subtracted; the extended sum keeps them.
    const Series x = {1e8f, 1, -1e8f, 1, 1};
    const Series floatSum = SimpleAverage(x, 2, crv::RunningSum::Float);
    const Series wideSum = SimpleAverage(x, 2, crv::RunningSum::Extended);
    ASSERT_EQ(floatSum.size(), 5u);
    ASSERT_EQ(wideSum.size(), 5u);
    EXPECT_EQ(floatSum[4], 0.5f);
    EXPECT_EQ(wideSum[4], 1.0f);
    EXPECT_EQ(floatSum[1], 5e7f);
    EXPECT_EQ(wideSum[1], 5e7f);
}

TEST(FirstDrawnPosition, ShiftsByTheHiddenHistory)
{
    const struct {
        int firstValid, total, shown, expected;
    } cases[] = {
        {49, 300, 252, 1},                   // a 50-day average over 300 records shown for one year
        {49, 301, 252, 0}, {49, 40, 40, 49}, // the whole history shown: the overlay starts at its first valid day
        {0, 500, 63, 0},   {8, 10, 10, 8},   {8, 10, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstDrawnPosition(c.firstValid, c.total, c.shown), c.expected)
            << c.firstValid << " " << c.total << " " << c.shown;
}
