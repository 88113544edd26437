/*
 * Pins down upper-casing that touches only ASCII letters, whatever the encoding of the other
 * bytes. EqualsUpperCased has to give the same answer as UpperCase followed by a comparison.
 */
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

TEST(UpperCase, EqualsUpperCasedComparesAsUpperCaseWouldWithoutACopy)
{
    // Only the first argument is folded, so the second must be in upper case already: "ibm"
    // against "ibm" is false.
    const struct {
        std::string text;
        std::string upper;
        bool equal;
    } cases[] = {
        {"ibm", "IBM", true},    {"IBM", "IBM", true},     {"Brk.b", "BRK.B", true}, {"ibm", "ibm", false},
        {"ib", "IBM", false},    {"ibmx", "IBM", false},   {"", "", true},           {"\xe9", "\xe9", true},
        {"\xe9", "\xc9", false}, {"a\0b"s, "A\0B"s, true}, {"a\0b"s, "A", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crv::EqualsUpperCased(c.text, c.upper), c.equal) << testing::PrintToString(c.text);
        // Ties the two functions together, so a change to one that the other does not follow fails
        // here even if the table is edited.
        EXPECT_EQ(crv::EqualsUpperCased(c.text, c.upper), crv::UpperCase(c.text) == c.upper);
    }
}
