#include "platform/Tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

std::vector<std::string> Lines(std::string_view text)
{
    crv::LineSplitter splitter(text);
    std::vector<std::string> lines;
    std::string_view line;
    while (splitter.Next(line))
        lines.emplace_back(line);
    return lines;
}

// Every field with whether more followed, up to the first false; then one more call,
// which must give an empty field and false again.
std::vector<std::pair<std::string, bool>> Fields(std::string_view line, char separator)
{
    crv::Tokenizer tokenizer(line);
    std::vector<std::pair<std::string, bool>> fields;
    std::string_view field;
    bool more = true;
    while (more) {
        more = tokenizer.NextToken(field, separator);
        fields.emplace_back(field, more);
    }
    std::string after = "not empty";
    EXPECT_FALSE(tokenizer.NextToken(after, separator));
    EXPECT_EQ(after, "");
    return fields;
}

} // namespace

TEST(LineSplitter, SplitsAtLfCrLfAndLoneCrAndKeepsALastLineWithoutAnEnd)
{
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two line ends
        {"\n", {""}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"one\rtwo\r\nthree\nfour", {"one", "two", "three", "four"}},
        {"a\0b\nc\0"s, {"a\0b"s, "c\0"s}}, // a zero byte is no line end: the tokenizer ends the fields there
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(LineSplitter, ManyLinesOfOneKindOfEndComeOutInOrder)
{
    for (const char* end : {"\n", "\r", "\r\n"}) {
        std::string text;
        std::vector<std::string> expected;
        for (int i = 0; i < 1000; ++i) {
            expected.push_back(std::to_string(i));
            text += expected.back() + end;
        }
        EXPECT_EQ(Lines(text), expected) << int(end[0]);
    }
}

TEST(Tokenizer, NextTokenGivesEachFieldAndWhetherMoreFollow)
{
    const struct {
        std::string line;
        char separator;
        std::vector<std::pair<std::string, bool>> fields;
    } cases[] = {
        {"a,,b", ',', {{"a", true}, {"", true}, {"b", false}}},
        {"", ',', {{"", false}}},
        {"a,", ',', {{"a", true}, {"", false}}},
        {",", ',', {{"", true}, {"", false}}},
        {"x,y,z", '\0', {{"x,y,z", false}}}, // a zero separator takes the rest of the line
        {"4/1/2005\"", '/', {{"4", true}, {"1", true}, {"2005\"", false}}},
        {"a,b\0c,d"s, ',', {{"a", true}, {"b", false}}}, // a zero byte ends the line
        {"a,b\0c,d"s, '\0', {{"a,b", false}}},
        {"\0a,b"s, ',', {{"", false}}},
        {"a\rb,c", ',', {{"a\rb", true}, {"c", false}}}, // within a line CR is a byte like any other
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fields(c.line, c.separator), c.fields) << testing::PrintToString(c.line);
}

TEST(Tokenizer, SeparatorsMayChangeFromFieldToField)
{
    crv::Tokenizer tokenizer("7-Mar-05,92.50,rest,with,commas");
    std::string field;
    EXPECT_TRUE(tokenizer.NextToken(field, '-'));
    EXPECT_EQ(field, "7");
    EXPECT_TRUE(tokenizer.NextToken(field, '-'));
    EXPECT_EQ(field, "Mar");
    EXPECT_TRUE(tokenizer.NextToken(field, ','));
    EXPECT_EQ(field, "05");
    EXPECT_TRUE(tokenizer.NextToken(field, ','));
    EXPECT_EQ(field, "92.50");
    EXPECT_FALSE(tokenizer.NextToken(field, '\0'));
    EXPECT_EQ(field, "rest,with,commas");
}

TEST(Tokenizer, CopyTokenCutsALongFieldAndNeverWritesPastTheBuffer)
{
    char storage[8 + 4];
    std::memset(storage, '#', sizeof storage);
    char* buffer = storage + 2; // 8 usable bytes with guards on both sides
    crv::Tokenizer tokenizer("0123456789abc,next");
    EXPECT_TRUE(tokenizer.CopyToken(buffer, 8, ','));
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(storage[0], '#');
    EXPECT_EQ(storage[1], '#');
    EXPECT_EQ(storage[10], '#');
    EXPECT_EQ(storage[11], '#');
    // It moved past the whole field.
    EXPECT_FALSE(tokenizer.CopyToken(buffer, 8, ','));
    EXPECT_STREQ(buffer, "next");
    EXPECT_FALSE(tokenizer.CopyToken(buffer, 8, ','));
    EXPECT_STREQ(buffer, "");
    // A buffer of one byte holds only the terminating zero; none is written to no buffer.
    crv::Tokenizer other("abc,d");
    EXPECT_TRUE(other.CopyToken(buffer, 1, ','));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(other.CopyToken(nullptr, 0, ','));
}

TEST(Tokenizer, IsNumberAcceptsDigitsWithAtMostOnePoint)
{
    const struct {
        std::string text;
        bool result;
    } cases[] = {
        {"0", true},      {"123", true},    {"1.5", true},  {".5", true},   {"5.", true},    {"", false},
        {".", false},     {"1.2.3", false}, {"-1", false},  {"+1", false},  {" 1", false},   {"1 ", false},
        {"1,000", false}, {"N/A", false},   {"1e5", false}, {"0x1", false}, {"1\0"s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::IsNumber(c.text), c.result) << testing::PrintToString(c.text);
}
