/*
 * Feeds byte strings through a real file into the line reader and compares the lines that come
 * back. One helper does the reading, with the chunk size as a parameter, so the same input can be
 * cut at different places.
 */
#include "platform/LineReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t chunkSize)
{
    TempDir dir;
    const std::string path = dir.Write("lines.txt", bytes);
    // Binary mode keeps CR and LF bytes untranslated on every platform.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    crv::LineReader reader(file, chunkSize);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.ReadLine(line)) {
        EXPECT_EQ(line.data()[line.size()], '\0'); // zero-terminated in place
        // The view owns no characters, so the line is copied to outlast the reader.
        lines.emplace_back(line);
    }
    EXPECT_FALSE(reader.Failed());
    std::fclose(file);
    return lines;
}

} // namespace

TEST(LineReader, SplitsAtLfCrLfAndLoneCrAcrossEveryChunkBoundary)
{
    // A terminator ends a line and starts none: "a\n" is one line, "\n" one empty line, and no
    // bytes give no lines.
    const struct {
        std::string bytes;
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
        {"\n", {""}},
        {"\r\n", {""}},
        {"one\rtwo\r\nthree\nfour", {"one", "two", "three", "four"}},
        {"0123456789abcdefghijklmnopqrstuvwxyz\r\nshort\r", {"0123456789abcdefghijklmnopqrstuvwxyz", "short"}},
    };
    // The 36-character line exceeds chunks of 16, 17 and 19, while 64 holds any of these inputs
    // whole.
    for (const auto& c : cases)
        for (std::size_t chunk : {16u, 17u, 19u, 64u, 65536u})
            EXPECT_EQ(ReadAll(c.bytes, chunk), c.lines) << "chunk " << chunk << " bytes " << c.bytes.size();
}

TEST(LineReader, ALineFarLongerThanTheChunkIsReturnedWhole)
{
    const std::string longLine(100000, 'x');
    const auto lines = ReadAll("a\n" + longLine + "\r\nb", 16);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "b");
}
