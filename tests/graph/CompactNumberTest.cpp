#include "graph/CompactNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompactNumber, SuffixesAndSignificantDigits)
{
    const struct {
        double value;
        int significant;
        const char* text;
    } cases[] = {
        {15200000, 3, "15.2M"},
        {1250000000, 3, "1.25B"},
        {7500000000, 3, "7.5B"},
        {123456789, 3, "123M"},
        {150000, 3, "150K"},
        {15000, 3, "15K"},
        {1500, 3, "1.5K"},
        {-15200000, 3, "-15.2M"},
        {0, 3, "0"},
        {0.0512, 3, "0.0512"},
        {999.4, 3, "999"},
        // rounding carries into the next group: 1000K is 1M
        {999999, 3, "1M"},
        {999.6, 3, "1K"},
        // nothing above trillions
        {3e15, 3, "3000T"},
        {15200000, 2, "15M"},
        {15200000, 1, "20M"},
        {1250000000, 2, "1.3B"},
        // out of range: held to 1 .. 3
        {1250000000, 7, "1.25B"},
        {1250000000, 0, "1B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::CompactNumber(c.value, c.significant), c.text) << c.value << " in " << c.significant;
}

TEST(FitNumberText, CompactsOnlyWhatDoesNotFit)
{
    // 8 units a character, as on the recording canvas.
    const crv::TextMeasure measure = [](const std::string& text) {
        return crv::TextExtent{static_cast<int>(text.size()) * 8, 16};
    };
    const struct {
        const char* text;
        int room;
        const char* fitted;
    } cases[] = {
        {"15200000", 64, "15200000"}, // just fits
        {"15200000", 63, "15.2M"},
        {"1250000000", 40, "1.25B"},
        {"1250000000", 39, "1.3B"},
        {"1250000000", 20, "1B"}, // nothing fits: one digit
        {"-15200000", 48, "-15.2M"},
        // decimals go first
        {"152.50", 40, "152.5"},
        {"1033.01", 50, "1033.0"},
        {"1033.01", 32, "1033"},
        {"1033.01", 31, "1K"}, // 1.03K is 40 units: on to fewer digits
        {"0.90", 24, "0.9"},
        {"Jan", 8, "Jan"}, // not a number
        {"12abc", 8, "12abc"},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::FitNumberText(c.text, c.room, measure), c.fitted) << c.text << " in " << c.room;
    // Without a measure nothing is known to be too wide.
    EXPECT_EQ(crv::FitNumberText("15200000", 1, nullptr), "15200000");
}

} // namespace
