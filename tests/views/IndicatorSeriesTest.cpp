#include "views/IndicatorSeries.h"
#include "pricehistory/StockData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Series = std::vector<float>;

// The size check is an ASSERT because the loop indexes both vectors; it leaves only this helper,
// and the calling test goes on.
void ExpectSeries(const Series& actual, const Series& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "index " << i;
}

Series Constant(std::size_t n, float value)
{
    return Series(n, value);
}

// Multiplies by the index instead of adding the step repeatedly, so rounding errors do not pile up
// along the series.
Series Rising(std::size_t n, float start, float step)
{
    Series x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = start + step * static_cast<float>(i);
    return x;
}

} // namespace

TEST(ChronologicalSeries, OldestRecordFirstAndCloseStandsInForMissingHighLow)
{
    CStockData data;
    for (double close : {30.0, 20.0, 10.0}) { // newest first, as in a file
        CStockRecord record;
        record.m_close = close;
        record.m_high = close + 1;
        record.m_low = close - 1;
        record.m_volume = static_cast<std::int64_t>(close) * 1000;
        data.m_records.push_back(record);
    }
    ExpectSeries(crv::ChronologicalCloses(data), {10, 20, 30});
    ExpectSeries(crv::ChronologicalVolumes(data), {10000, 20000, 30000});
    ExpectSeries(crv::ChronologicalHighs(data), {10, 20, 30}); // no High column
    ExpectSeries(crv::ChronologicalLows(data), {10, 20, 30});
    data.m_hasHigh = 1;
    data.m_hasLow = 1;
    ExpectSeries(crv::ChronologicalHighs(data), {11, 21, 31});
    ExpectSeries(crv::ChronologicalLows(data), {9, 19, 29});
}

TEST(Macd, DifferenceOfAveragesAndItsSignal)
{
    // short 1: alpha 1, so es = {0, 10, 10}; long 3: el = {5, 7.5, 8.75}.
    const crv::MacdSeries m = crv::ComputeMacdSeries({10, 10, 10}, 1, 3, 1);
    ExpectSeries(m.macd, {-5, 2.5f, 1.25f});
    ExpectSeries(m.signal, {0, 2.5f, 1.25f});
    // smoothing 3 seeds the signal with half the first macd value.
    const crv::MacdSeries s = crv::ComputeMacdSeries({10, 10, 10}, 1, 3, 3);
    ExpectSeries(s.signal, {-2.5f, 0, 0.625f});
}

TEST(Macd, OnlyTheShortPeriodIsComparedWithTheHistory)
{
    const Series eleven = Rising(11, 10, 1);
    EXPECT_TRUE(crv::ComputeMacdSeries(eleven, 12, 26, 9).macd.empty());
    EXPECT_EQ(crv::ComputeMacdSeries(Rising(12, 10, 1), 12, 26, 9).macd.size(), 12u);
    EXPECT_EQ(crv::ComputeMacdSeries(Rising(12, 10, 1), 12, 26, 9).signal.size(), 12u);
    for (const auto& periods : {std::array{0, 26, 9}, std::array{12, 0, 9}, std::array{12, 26, 0}})
        EXPECT_TRUE(crv::ComputeMacdSeries(Rising(50, 10, 1), periods[0], periods[1], periods[2]).macd.empty());
}

TEST(Momentum, DifferenceWithTheCloseNDaysEarlier)
{
    // From 20.00 to 21.50 over 12 trading days.
    const Series mom = crv::ComputeMomentumSeries(Rising(13, 20.0f, 0.125f), 12);
    ASSERT_EQ(mom.size(), 13u);
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(mom[k], 0.0f) << k;
    EXPECT_FLOAT_EQ(mom[12], 1.5f);
    ExpectSeries(crv::ComputeMomentumSeries({5, 7, 4, 10}, 2), {0, 0, -1, 3});
    ExpectSeries(crv::ComputeMomentumSeries({5, 7}, 2), {0, 0});
    EXPECT_TRUE(crv::ComputeMomentumSeries({5, 7}, 3).empty());
    EXPECT_TRUE(crv::ComputeMomentumSeries({5, 7}, 0).empty());
}

TEST(Rsi, NeutralStartThenWildersSmoothing)
{
    // n = 2: after the first two changes (+1, -1) the averages are 0.5 and 0.5; day 3
    // rises by 2 (1.25 against 0.25, RS 5), day 4 is unchanged (0.625 against 0.125).
    ExpectSeries(crv::ComputeRsiSeries({10, 11, 10, 12, 12}, 2), {50, 50, 50, 100 - 100.0f / 6, 100 - 100.0f / 6});
    ExpectSeries(crv::ComputeRsiSeries({10, 9, 8, 7}, 2), {50, 50, 50, 0});
    ExpectSeries(crv::ComputeRsiSeries({1, 2, 3, 4, 5}, 2), {50, 50, 50, 100, 100}); // no loss: 100
    ExpectSeries(crv::ComputeRsiSeries({5, 5, 5, 5}, 2), {50, 50, 50, 50});          // no change: 50
}

TEST(Rsi, HistoryLengthAroundThePeriod)
{
    EXPECT_TRUE(crv::ComputeRsiSeries(Rising(14, 10, 1), 14).empty());
    ExpectSeries(crv::ComputeRsiSeries(Rising(15, 10, 1), 14), Constant(15, 50));
    const Series sixteen = crv::ComputeRsiSeries({10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 11, 10, 12}, 14);
    ASSERT_EQ(sixteen.size(), 16u);
    for (std::size_t k = 0; k < 15; ++k)
        EXPECT_EQ(sixteen[k], 50.0f) << k;
    // 7 gains and 7 losses of 1: averages 0.5 each, then one rise of 2.
    EXPECT_NEAR(sixteen[15], 100 - 100 / ((0.5 * 13 + 2) / (0.5 * 13) + 1), 1e-4);
    EXPECT_TRUE(crv::ComputeRsiSeries(Rising(20, 10, 1), 0).empty());
}

TEST(Stochastic, LeadingFiftiesAndFirstRealValues)
{
    const Series close = Rising(10, 1, 1);
    const crv::StochasticSeries s = crv::ComputeStochasticSeries(close, close, close, 5, 3);
    ASSERT_EQ(s.k.size(), 10u);
    EXPECT_EQ(s.firstFullD, 8);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(s.k[k], 50.0f) << k;
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(s.d[k], 50.0f) << k;
    // A close at the top of its 5-day range (closes only) gives 100.
    for (std::size_t k = 5; k < 10; ++k)
        EXPECT_EQ(s.k[k], 100.0f) << k;
    EXPECT_EQ(s.d[8], 100.0f);
    EXPECT_EQ(s.d[9], 100.0f);
}

TEST(Stochastic, PercentDIsTheRatioOfSums)
{
    // %K period 1: each day's own range. Days 2..4 have (c - LL, HH - LL) of
    // (1, 4), (2, 4), (4, 5): %K 25, 50, 80 and %D 100 * 7 / 13.
    const Series close = {10, 10, 11, 12, 14};
    const Series high = {10, 10, 14, 14, 15};
    const Series low = {10, 10, 10, 10, 10};
    const crv::StochasticSeries s = crv::ComputeStochasticSeries(close, high, low, 1, 3);
    ExpectSeries(s.k, {50, 0, 25, 50, 80});
    ExpectSeries(s.d, {50, 50, 50, 50, 53.846154f});
}

TEST(Stochastic, ZeroRangesAndTooShortHistories)
{
    const Series flat = Constant(8, 5);
    const crv::StochasticSeries s = crv::ComputeStochasticSeries(flat, flat, flat, 2, 2);
    ExpectSeries(s.k, {50, 50, 0, 0, 0, 0, 0, 0});
    ExpectSeries(s.d, {50, 50, 50, 50, 0, 0, 0, 0});
    EXPECT_TRUE(crv::ComputeStochasticSeries(Rising(7, 1, 1), Rising(7, 1, 1), Rising(7, 1, 1), 5, 3).k.empty());
    EXPECT_FALSE(crv::ComputeStochasticSeries(Rising(8, 1, 1), Rising(8, 1, 1), Rising(8, 1, 1), 5, 3).k.empty());
    EXPECT_TRUE(crv::ComputeStochasticSeries(flat, flat, flat, 0, 3).k.empty());
    EXPECT_TRUE(crv::ComputeStochasticSeries(flat, flat, flat, 3, 0).k.empty());
}

// %K as a search of every window gives it, for comparing bit for bit.
Series PercentKByFullSearch(const Series& close, const Series& high, const Series& low, std::size_t a)
{
    Series k(close.size(), 50.0f);
    for (std::size_t i = a; i < close.size(); ++i) {
        const auto first = static_cast<std::ptrdiff_t>(i + 1 - a);
        const auto last = static_cast<std::ptrdiff_t>(i + 1);
        const float hh = *std::max_element(high.begin() + first, high.begin() + last);
        const float ll = *std::min_element(low.begin() + first, low.begin() + last);
        k[i] = hh - ll != 0 ? 100.0f * (close[i] - ll) / (hh - ll) : 0.0f;
    }
    return k;
}

TEST(Stochastic, WindowHighsAndLowsAreThoseOfAFullSearch)
{
    // Repeated highs and lows, falls and rises, signed zeros, and a NaN that a search
    // window by window passes over in its own way.
    const Series close = {3, 5, 5, 2, 0, -0.0f, 7, 7, 1, 4, 4, 9, 2, 2, 6, 0, 8, 3};
    const Series high = {4, 6, 6, 3, 0, 0, 8, 8, 2, 5, 5, 9, 3, 3, 7, -0.0f, 9, 4};
    const Series low = {2, 4, 4, 1, -0.0f, 0, 6, 6, 0, 3, 3, 8, 1, 1, 5, 0, 7, 2};
    Series nanHigh = high;
    nanHigh[7] = std::nanf("");
    const Series& withNan = nanHigh;
    for (const Series* highs : {&high, &withNan}) {
        for (int period : {1, 2, 3, 5, 17}) {
            const crv::StochasticSeries s = crv::ComputeStochasticSeries(close, *highs, low, period, 1);
            const Series expected = PercentKByFullSearch(close, *highs, low, static_cast<std::size_t>(period));
            ASSERT_EQ(s.k.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // Bit for bit: the sign of a zero and a NaN included.
                std::uint32_t got = 0;
                std::uint32_t want = 0;
                std::memcpy(&got, &s.k[i], sizeof got);
                std::memcpy(&want, &expected[i], sizeof want);
                EXPECT_EQ(got, want) << "period " << period << ", day " << i << (highs == &withNan ? ", NaN" : "");
            }
        }
    }
}

TEST(Bollinger, SampleDeviationAroundTheAverage)
{
    const crv::BollingerSeries b = crv::ComputeBollingerSeries({1, 2, 3}, 3, 2);
    ExpectSeries(b.average, {0, 0, 2});
    ExpectSeries(b.upper, {0, 0, 4}); // q = 2, d = sqrt(2 / 2) = 1
    ExpectSeries(b.lower, {0, 0, 0});
    const crv::BollingerSeries wide = crv::ComputeBollingerSeries({2, 4, 4, 4, 5, 5, 7, 9}, 8, 1);
    const float d = std::sqrt(32.0f / 7.0f);
    EXPECT_NEAR(wide.upper[7], 5 + d, 1e-5);
    EXPECT_NEAR(wide.lower[7], 5 - d, 1e-5);
}

// The bands are worked out several windows at a time; each must still be the sum of its
// own squares, added in order, as one window alone gives it: the same to the bit, for
// every length and period (so every count of windows left over at the end).
TEST(Bollinger, EveryWindowIsSummedAsAloneToTheBit)
{
    for (std::size_t size = 2; size <= 14; ++size) {
        Series close(size);
        for (std::size_t i = 0; i < size; ++i)
            close[i] = 40.0f + 7.3f * std::sin(static_cast<float>(i) * 1.7f) + static_cast<float>(i % 3) * 0.01f;
        for (int period = 2; period <= static_cast<int>(size); ++period) {
            const crv::BollingerSeries bands = crv::ComputeBollingerSeries(close, period, 2);
            ASSERT_EQ(bands.upper.size(), size);
            for (std::size_t k = static_cast<std::size_t>(period) - 1; k < size; ++k) {
                const float mean = bands.average[k];
                float q = 0;
                for (std::size_t j = k + 1 - static_cast<std::size_t>(period); j <= k; ++j)
                    q += (close[j] - mean) * (close[j] - mean);
                const float deviation = std::sqrt(q / static_cast<float>(period - 1));
                EXPECT_EQ(bands.upper[k], mean + 2.0f * deviation)
                    << size << " days, period " << period << ", day " << k;
                EXPECT_EQ(bands.lower[k], mean - 2.0f * deviation)
                    << size << " days, period " << period << ", day " << k;
            }
        }
    }
}

TEST(Bollinger, NoBandsForPeriodOneOrShortHistory)
{
    EXPECT_TRUE(crv::ComputeBollingerSeries({1, 2, 3}, 1, 2).upper.empty());
    EXPECT_TRUE(crv::ComputeBollingerSeries({1, 2, 3}, 4, 2).upper.empty());
    EXPECT_TRUE(crv::ComputeBollingerSeries({1, 2, 3}, 3, 0).upper.empty());
}
