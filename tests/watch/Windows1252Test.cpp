/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions. The 0x80 block is
 * compared with a table of code points put through a local encoder, then all 256 bytes make a
 * round trip, and last come texts that must be refused whole or have their misfits replaced.
 */
#include "watch/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The UTF-8 of one character.
std::string Utf8(char32_t c)
{
    // Three bytes at most are enough, as the table stays below 0x10000: 0x0160 gives C5 A0 and
    // 0x20AC gives E2 82 AC.
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

TEST(Windows1252, TheBlockFrom80To9FIsTheCodePagesOwn)
{
    // Windows' table of the code page; the five unassigned bytes keep their own number.
    const char32_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        SCOPED_TRACE(0x80 + i);
        EXPECT_EQ(crv::Windows1252ToUtf8(byte), Utf8(expected[i]));
        EXPECT_EQ(crv::Utf8ToWindows1252(Utf8(expected[i])), byte);
    }
}

TEST(Windows1252, EveryByteComesBackUnchanged)
{
    std::string all;
    // The first byte is zero, so the round trip also needs conversions that go by length and do
    // not stop at a NUL.
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string text = crv::Windows1252ToUtf8(all);
    EXPECT_EQ(text.substr(0, 128), all.substr(0, 128));
    EXPECT_EQ(text.substr(text.size() - 4), "\xC3\xBE\xC3\xBF"); // þ ÿ
    EXPECT_EQ(crv::Utf8ToWindows1252(text), all);
    EXPECT_EQ(crv::FirstCharacterNotInWindows1252(text), "");
    EXPECT_EQ(crv::Windows1252ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
}

TEST(Windows1252, TextTheCodePageCannotHoldIsRefusedWhole)
{
    // A well-formed character is replaced as one, malformed input byte by byte: the four-byte
    // character gives one '?', the three-byte surrogate gives three, and only its first byte is
    // reported. U+0080 is refused because byte 0x80 already means U+20AC.
    const struct {
        const char* name;
        std::string text;
        std::string refused; // the first character that does not fit
        std::string replaced;
    } cases[] = {
        {"Greek letter", "\xCE\xA9mega", "\xCE\xA9", "?mega"},
        {"Cyrillic after letters", "IB\xD0\x96M", "\xD0\x96", "IB?M"},
        {"C1 control that 0x80 does not stand for", "a\xC2\x80", "\xC2\x80", "a?"},
        {"character beyond the plane", "x\xF0\x9F\x93\x88y", "\xF0\x9F\x93\x88", "x?y"},
        {"Windows-1252 byte that is not UTF-8", "Caf\xE9!", "\xE9", "Caf?!"},
        {"cut character", "ab\xC3", "\xC3", "ab?"},
        {"overlong slash", "\xC0\xAF", "\xC0", "??"},
        {"surrogate half", "\xED\xA0\x80", "\xED", "???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crv::Utf8ToWindows1252(c.text), std::nullopt);
        EXPECT_EQ(crv::FirstCharacterNotInWindows1252(c.text), c.refused);
        EXPECT_EQ(crv::Utf8ToWindows1252(c.text, '?'), c.replaced);
    }
    EXPECT_EQ(crv::Utf8ToWindows1252("\xE2\x82\xAC 5 \xE2\x80\x94 na\xC3\xAFve"), "\x80 5 \x97 na\xEFve");
}
