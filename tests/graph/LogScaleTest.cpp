#include "graph/LogScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crv::LogScale;

struct LogScaleCase {
    const char* name;
    double lo;
    double hi;
    double min;
    double max;
    int coarsest; // the labels of this level and the coarser ones are listed in `labels`
    std::vector<std::string> labels;
    std::size_t tickCount;
};

class LogScaleChoose : public ::testing::TestWithParam<LogScaleCase> {};

TEST_P(LogScaleChoose, ChoosesEndsAndLadder)
{
    const LogScaleCase& c = GetParam();
    const LogScale scale = LogScale::Choose(c.lo, c.hi);
    EXPECT_DOUBLE_EQ(scale.min, c.min);
    EXPECT_DOUBLE_EQ(scale.max, c.max);
    std::vector<std::string> labels;
    int level = 0;
    for (const LogScale::Tick& tick : scale.ticks) {
        // Coarsest level first, and every label inside the ends.
        EXPECT_GE(tick.level, level) << tick.text;
        level = tick.level;
        EXPECT_GE(tick.value, scale.min * (1 - 1e-9)) << tick.text;
        EXPECT_LE(tick.value, scale.max * (1 + 1e-9)) << tick.text;
        if (tick.level <= c.coarsest)
            labels.push_back(tick.text);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(scale.ticks.size(), c.tickCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogScaleChoose,
    ::testing::Values(
        // decades alone give three labels: the 2s and 5s join them; the ends are on
        // that ladder. The whole mantissas (12) and halves (18) still fit in 40
        // labels; tenths would not.
        LogScaleCase{
            "hundredFold", 10, 1000, 10, 1000, 1, {"10", "100", "1000", "20", "50", "200", "500"}, 3 + 4 + 12 + 18},
        LogScaleCase{"reversed", 1000, 10, 10, 1000, 1, {"10", "100", "1000", "20", "50", "200", "500"}, 37},
        // four decades inside, labelled at the decades; the ends are 2s and 5s. The
        // whole mantissas (24) still fit in 40 labels, the halves (36) not.
        LogScaleCase{"wide",
                     0.5,
                     3000,
                     0.5,
                     5000,
                     1,
                     {"1", "10", "100", "1000", "0.5", "2", "5", "20", "50", "200", "500", "2000", "5000"},
                     4 + 9 + 24},
        // the ends of a rise from 4.9 to 889 are whole mantissas, not 2 and 1000
        LogScaleCase{"rocket", 4.9, 889, 4, 900, 0, {"10", "100"}, 2 + 5 + 17},
        // a narrow range gets whole units (tenths of the mantissa 4.2 .. 5.8), the
        // halves of units (42.5 ..57.5) as the next level
        LogScaleCase{
            "narrow",
            42.3,
            57.9,
            42,
            58,
            4,
            {"50", "45", "55", "42", "43", "44", "46", "47", "48", "49", "51", "52", "53", "54", "56", "57", "58"},
            17 + 16},
        LogScaleCase{"penny",
                     0.012,
                     0.05,
                     0.01,
                     0.05,
                     3,
                     {"0.01", "0.02", "0.05", "0.03", "0.04", "0.015", "0.025", "0.035", "0.045"},
                     9},
        // flat at 7: widened to 6.93 .. 7.07, labelled in cents
        LogScaleCase{"flat", 7, 7, 6.93, 7.07, 5, {"7", "6.95", "7.05"}, 15},
        // no positive low (a zero close): taken as flat at the high
        LogScaleCase{"zeroLow", 0, 20, 19.8, 20.2, 6, {"20", "19.8", "19.9", "20.1", "20.2"}, 5},
        LogScaleCase{"negativeLow", -3, 20, 19.8, 20.2, 6, {"20", "19.8", "19.9", "20.1", "20.2"}, 5},
        // a damaged low a billion billion times below: cut at twelve decades, labelled
        // at the decades and the 2s and 5s (13 + 24)
        LogScaleCase{"damagedLow",
                     1e-20,
                     1000,
                     1e-9,
                     1000,
                     0,
                     {"0.000000001", "0.00000001", "0.0000001", "0.000001", "0.00001", "0.0001", "0.001", "0.01", "0.1",
                      "1", "10", "100", "1000"},
                     37},
        LogScaleCase{"overflowing", 1, 1e305, 0, 0, 6, {}, 0},
        // nothing positive: no logarithmic scale at all
        LogScaleCase{"zeroHigh", 0, 0, 0, 0, 6, {}, 0}, LogScaleCase{"negativeHigh", -5, -1, 0, 0, 6, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogScaleLadder, LevelsAndTextsOfValues)
{
    const struct {
        double value;
        int level;
        const char* text;
    } cases[] = {
        {1, 0, "1"},
        {1000, 0, "1000"},
        {0.001, 0, "0.001"},
        {20, 1, "20"},
        {0.05, 1, "0.05"},
        {300, 2, "300"},
        {9, 2, "9"},
        {1.5, 3, "1.5"},
        {95, 3, "95"},
        {4.2, 4, "4.2"},
        {0.011, 4, "0.011"},
        {42.5, 5, "42.5"},
        {1.05, 5, "1.05"},
        {7.07, 6, "7.07"},
        {101, 6, "101"},
        // a float price of 20 is still the label 20
        {static_cast<double>(20.0f), 1, "20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogScale::LevelOf(c.value), c.level) << c.value;
        EXPECT_EQ(LogScale::TextOf(c.value), c.text) << c.value;
    }
    // Off the ladder, or no positive value at all.
    EXPECT_EQ(LogScale::LevelOf(1.234), LogScale::kFinestLevel + 1);
    EXPECT_EQ(LogScale::LevelOf(0), LogScale::kFinestLevel + 1);
    EXPECT_EQ(LogScale::LevelOf(-10), LogScale::kFinestLevel + 1);
}

TEST(LogScaleFraction, ByLogarithmBetweenTheEnds)
{
    const struct {
        double value;
        double min;
        double max;
        double fraction;
    } cases[] = {
        {10, 10, 1000, 0},
        {100, 10, 1000, 0.5},
        {1000, 10, 1000, 1},
        {20, 10, 1000, 0.1505149978319906}, // log10(2) / 2
        {5, 10, 1000, -0.1505149978319906}, // below the axis
        {0, 10, 1000, -1},                  // no place: one axis length below
        {-4, 10, 1000, -1},
        {50, 0, 1000, 0}, // no scale
        {50, 10, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(LogScale::Fraction(c.value, c.min, c.max), c.fraction, 1e-12)
            << c.value << " on " << c.min << " .. " << c.max;
}

} // namespace
