#include "tool/WatchCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Captures what a command writes to its output and error streams.
struct Captured {
    int status = 0;
    std::string out;
    std::string err;
};

// Takes over the file: it is closed here and must not be used afterwards. The rewind is needed
// because writing left the position at the end, and C asks for a repositioning between writing and
// reading.
std::string Drain(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    std::fclose(file);
    return text;
}

template <typename Run> Captured Capture(Run run)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Captured result;
    result.status = run(out, err);
    result.out = Drain(out);
    result.err = Drain(err);
    return result;
}

} // namespace

TEST(WatchCommand, PrintsEveryListAndItsItemsWithEighteenTabSeparatedFields)
{
    const Captured tech =
        Capture([](auto out, auto err) { return crv::RunWatch(FixturePath("watch/tech.wch"), {}, out, err); });
    EXPECT_EQ(tech.status, 0);
    EXPECT_EQ(tech.out, "list Tech\nitem MSFT" + std::string(17, '\t') + "\n");
    EXPECT_EQ(tech.err, "");

    const Captured three =
        Capture([](auto out, auto err) { return crv::RunWatch(FixturePath("watch/three-lists.wch"), {}, out, err); });
    EXPECT_EQ(three.status, 0);
    const std::string tail(16, '\t');
    EXPECT_EQ(three.out, "list A\nitem AA\t1.00" + tail + "\nlist B\nitem BB\t2.00" + tail + "\nlist C\nitem CC\t3.00" +
                             tail + "\nitem DD\t4.00" + tail + "\n");
}

TEST(WatchCommand, ResavesAFileOfThisProgramByteIdentical)
{
    TempDir dir;
    for (const char* fixture : {"watch/tech.wch", "watch/three-lists.wch"}) {
        const std::string copy = dir.File("copy.wch");
        const Captured result =
            Capture([&](auto out, auto err) { return crv::RunWatch(FixturePath(fixture), copy, out, err); });
        EXPECT_EQ(result.status, 0) << fixture;
        EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(FixturePath(fixture))) << fixture;
    }
}

TEST(WatchCommand, ADamagedFilePrintsTheListsBeforeTheDamageAndFails)
{
    TempDir dir;
    const std::string salvage = dir.File("salvage.wch");
    const Captured result = Capture([&](auto out, auto err) {
        return crv::RunWatch(FixturePath("watch/truncated-third-list.wch"), salvage, out, err);
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find("list C"), std::string::npos);
    EXPECT_NE(result.out.find("list B\n"), std::string::npos);
    EXPECT_NE(result.err.find("damaged at byte 159"), std::string::npos) << result.err;
    // The salvage holds lists A and B as they were printed.
    const Captured listed = Capture([&](auto out, auto err) { return crv::RunWatch(salvage, {}, out, err); });
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, result.out);

    const Captured missing =
        Capture([&](auto out, auto err) { return crv::RunWatch(dir.File("none.wch"), {}, out, err); });
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
}

TEST(WatchCommand, QuotePrintsTheRowOrFails)
{
    TempDir dir;
    const std::string path = dir.Write("quotes.csv", "\r\n\"ibm\",80.10,-0.20,80.30,,80.90,79.80,,,,,900");
    const Captured found = Capture([&](auto out, auto err) { return crv::RunQuote(path, "IBM", out, err); });
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "IBM\t80.10\t-0.20\t80.30\t\t80.90\t79.80\t\t\t\t\t900\t\t\t\t\t\t\n");

    const Captured notFound = Capture([&](auto out, auto err) { return crv::RunQuote(path, "MSFT", out, err); });
    EXPECT_EQ(notFound.status, 1);
    EXPECT_EQ(notFound.out, "");
}

TEST(WatchCommand, PrintsWindows1252TextsAsUtf8AndResavesThemByteForByte)
{
    TempDir dir;
    const std::string copy = dir.File("copy.wch");
    const std::string fixture = FixturePath("watch/windows-1252.wch");
    const Captured result = Capture([&](auto out, auto err) { return crv::RunWatch(fixture, copy, out, err); });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "list Caf\xC3\xA9\n"
                          "item \xE2\x82\xACURO\t1\xC2\xBD" +
                              std::string(13, '\t') + "9:30am\t\t\t\n" + "item NESN" + std::string(17, '\t') +
                              "\n"
                              "list \xC3\x9C"
                              "ber \xC2\x81\n");
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(fixture));
}
