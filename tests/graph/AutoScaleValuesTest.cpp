#include "graph/Graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One row of the table: lo and hi go into the scaling, while min, max and labels are what must
// come out. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct AutoScaleCase {
    const char* name;
    std::int64_t lo;
    std::int64_t hi;
    std::int64_t min;
    std::int64_t max;
    std::vector<std::string> labels;
};

class AutoScaleValues : public ::testing::TestWithParam<AutoScaleCase> {};

TEST_P(AutoScaleValues, ChoosesRangeAndLabels)
{
    const AutoScaleCase& c = GetParam();
    crv::Graph graph;
    graph.Layout(600, -300);
    graph.AutoScaleValues(c.lo, c.hi);
    const CGraphAxis& value = graph.ValueAxis();
    EXPECT_EQ(value.GetMin(), c.min);
    EXPECT_EQ(value.GetMax(), c.max);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < value.TickCount(); ++i)
        labels.push_back(value.Tick(i).m_label.m_text);
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoScaleValues,
    ::testing::Values(
        // r = 0: step 0.1 in float gives 9 steps over a range of 1, so no label at the top
        AutoScaleCase{
            "zero", 0, 0, 0, 1, {"0.00", "0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90"}},
        AutoScaleCase{
            "flatSeven", 7, 7, 7, 8, {"7.00", "7.10", "7.20", "7.30", "7.40", "7.50", "7.60", "7.70", "7.80", "7.90"}},
        AutoScaleCase{"halfSteps",
                      0,
                      4,
                      0,
                      5,
                      {"0.00", "0.50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00", "4.50", "5.00"}},
        AutoScaleCase{
            "nineHalfSteps", 0, 3, 0, 4, {"0.00", "0.50", "1.00", "1.50", "2.00", "2.50", "3.00", "3.50", "4.00"}},
        AutoScaleCase{"rangeOne", 10, 11, 10, 12, {"10.00", "10.50", "11.00", "11.50", "12.00"}},
        // r = 5 leaves the fine scale: step 1
        AutoScaleCase{"rangeFive", 10, 15, 10, 16, {"10", "11", "12", "13", "14", "15", "16"}},
        AutoScaleCase{
            "stepOne",
            42,
            57,
            42,
            58,
            {"42", "43", "44", "45", "46", "47", "48", "49", "50", "51", "52", "53", "54", "55", "56", "57", "58"}},
        AutoScaleCase{"stepTwo", 41, 57, 40, 58, {"40", "42", "44", "46", "48", "50", "52", "54", "56", "58"}},
        AutoScaleCase{
            "stepTwenty", 100, 250, 100, 260, {"100", "120", "140", "160", "180", "200", "220", "240", "260"}},
        AutoScaleCase{"stepTwentyFive",
                      0,
                      400,
                      0,
                      425,
                      {"0", "25", "50", "75", "100", "125", "150", "175", "200", "225", "250", "275", "300", "325",
                       "350", "375", "400", "425"}},
        AutoScaleCase{"stepThousand",
                      0,
                      9999,
                      0,
                      10000,
                      {"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000"}},
        AutoScaleCase{"halfOfMultiple", 0, 250000, 0, 300000, {"0", "150000", "300000"}},
        AutoScaleCase{"exactMultiple", 0, 200000, 0, 300000, {"0", "100000", "200000", "300000"}},
        // index volumes pass 2^31; the range must not wrap
        AutoScaleCase{
            "beyondThirtyTwoBits", 0, 5000000000, 0, 7500000000, {"0", "2500000000", "5000000000", "7500000000"}},
        // a lower band below zero cannot pull the axis below zero
        AutoScaleCase{
            "negativeLow", -5, 20, 0, 22, {"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22"}},
        AutoScaleCase{"highBelowLow",
                      9,
                      3,
                      9,
                      10,
                      {"9.00", "9.10", "9.20", "9.30", "9.40", "9.50", "9.60", "9.70", "9.80", "9.90"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoScaleValuesLabels, DistancesPlaceLabelsOnTheAxis)
{
    crv::Graph graph;
    graph.Layout(600, -300);
    graph.AutoScaleValues(100, 250); // 100 .. 260, 220 units: 1.375 per unit
    const CGraphAxis& value = graph.ValueAxis();
    ASSERT_EQ(value.TickCount(), 9u);
    EXPECT_EQ(value.Tick(0).m_y1, -260);
    EXPECT_EQ(value.Tick(1).m_y1, -233); // 27.5 truncated
    EXPECT_EQ(value.Tick(8).m_y1, -40);
}

TEST(AutoScaleValuesLabels, ClearsTheDateLabels)
{
    crv::Graph graph;
    graph.Layout(600, -300);
    graph.SetPositionCount(20);
    graph.AddDateLabel(5, "Jun");
    graph.AddDateLabel(10, "Jul");
    ASSERT_EQ(graph.DateAxis().TickCount(), 2u);
    graph.AutoScaleValues(0, 100);
    EXPECT_EQ(graph.DateAxis().TickCount(), 0u);
    EXPECT_EQ(graph.DateAxis().Grid().Size(), 0u);
    // and the old value labels go too
    graph.AutoScaleValues(0, 4);
    EXPECT_EQ(graph.ValueAxis().TickCount(), 11u);
}

TEST(AddDateLabel, UsesThePositionAsDistance)
{
    crv::Graph graph;
    graph.Layout(600, -300);
    graph.AddDateLabel(3, "ignored"); // no positions yet: the date axis is not scaled
    EXPECT_EQ(graph.DateAxis().TickCount(), 0u);
    graph.SetPositionCount(100); // the date axis runs 0 .. 100.5: 4.975 per position
    graph.AddDateLabel(3, "Mar");
    ASSERT_EQ(graph.DateAxis().TickCount(), 1u);
    EXPECT_EQ(graph.DateAxis().Tick(0).m_x1, 94);
    // a new position count moves the label: 9.90 per position
    graph.SetPositionCount(50);
    EXPECT_EQ(graph.DateAxis().Tick(0).m_x1, 109);
}

} // namespace
