#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(UpperCase, ChangesOnlyTheLettersAToZ)
{
    const struct {
        std::string text;
        std::string upper;
    } cases[] = {
        {"ibm", "IBM"},
        {"Brk.b", "BRK.B"},
        {"^gspc", "^GSPC"},
        {"msft.stk", "MSFT.STK"},
        {"", ""},
        {"AZaz@[`{09", "AZAZ@[`{09"},   // the neighbours of the letters stay
        {"caf\xc3\xa9", "CAF\xc3\xa9"}, // UTF-8 stays as it is
        {"\xe9t\xe9", "\xe9T\xe9"},     // and so does a byte of an 8-bit code page
        {"a\0b"s, "A\0B"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::UpperCase(c.text), c.upper) << testing::PrintToString(c.text);
}
