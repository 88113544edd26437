#include "views/ChartLegend.h"

#include <gtest/gtest.h>

#include <limits>

using crv::LegendFormat;

TEST(ChartLegend, NumbersKeepTwoDecimalsAboveOneAndFourBelow)
{
    const struct {
        double value;
        LegendFormat format;
        const char* text;
    } cases[] = {
        {85.754, LegendFormat::Price, "85.75"},
        {85.755001, LegendFormat::Price, "85.76"},
        {1.0, LegendFormat::Price, "1.00"},
        {0.41237, LegendFormat::Price, "0.4124"}, // a penny stock keeps its digits
        {-0.0312, LegendFormat::Indicator, "-0.0312"},
        {-12.5, LegendFormat::Indicator, "-12.50"},
        {0.0, LegendFormat::Indicator, "0.00"},
        {-0.00001, LegendFormat::Indicator, "0.0000"}, // no "-0.0000"
        {1234567.0, LegendFormat::Volume, "1234567"},
        {3000000000.0, LegendFormat::Volume, "3000000000"}, // index volumes pass 2^31
        {std::numeric_limits<double>::quiet_NaN(), LegendFormat::Price, "n/a"},
        {std::numeric_limits<double>::infinity(), LegendFormat::Volume, "n/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::FormatLegendNumber(c.value, c.format), c.text) << c.value;
}

TEST(ChartLegend, DateFirstThenEachValueWithItsLine)
{
    const std::vector<crv::LegendValue> values = {
        {"O", 85.2},
        {"C", 85.75},
        {"V", 1200, -1, LegendFormat::Volume},
        {"SMA 20", 84.314, 1},
    };
    const std::vector<crv::LegendPiece> pieces = crv::MakeLegend("3/7/05", values);
    const std::vector<crv::LegendPiece> expected = {
        {"3/7/05", -1}, {"O 85.20", -1}, {"C 85.75", -1}, {"V 1200", -1}, {"SMA 20 84.31", 1}};
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(crv::LegendText(pieces), "3/7/05  O 85.20  C 85.75  V 1200  SMA 20 84.31");

    // No date (a pane without dates), a value without a name.
    EXPECT_EQ(crv::LegendText(crv::MakeLegend("", {{"", 51.5, 0, LegendFormat::Indicator}})), "51.50");
    EXPECT_TRUE(crv::MakeLegend("", {}).empty());
}
