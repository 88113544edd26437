/*
 * Checks how bytes come off the disk: ReadFileContents appends them to the caller's string and
 * reports whether the file opened, was read to its end and when it was last written, while
 * ReadWholeFile answers with a single bool. Each test works in its own TempDir.
 */
#include "platform/ReadWholeFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace std::string_literals;

TEST(ReadFileContents, AppendsTheBytesAndGivesTheFilesLastWrite)
{
    TempDir dir;
    // The s suffix keeps the zero byte, at which a plain literal would end the string.
    const std::string bytes = "Date,Close\r\n1-Apr-05,1\0\xff"s + std::string(200000, 'x');
    const std::string path = dir.Write("a.stk", bytes);
    // 1 April 2005, 12:00 UTC.
    const std::chrono::sys_seconds written{std::chrono::seconds{1112356800}};
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));

    std::string read = "kept:";
    const crv::FileRead facts = crv::ReadFileContents(path, read);
    EXPECT_TRUE(facts.opened);
    EXPECT_TRUE(facts.complete);
    EXPECT_EQ(facts.lastWrite, 1112356800);
    EXPECT_EQ(read, "kept:" + bytes);
}

TEST(ReadFileContents, AMissingFileOrAFolderIsNoCompleteRead)
{
    TempDir dir;
    std::string read;
    const crv::FileRead missing = crv::ReadFileContents(dir.File("none"), read);
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(missing.complete);
    EXPECT_EQ(missing.lastWrite, 0);
    EXPECT_FALSE(crv::ReadWholeFile(dir.File("none"), read));

    // Some systems open a folder and fail on its first read, others refuse to open it.
    EXPECT_FALSE(crv::ReadFileContents(dir.Path().string(), read).complete);
    EXPECT_FALSE(crv::ReadWholeFile(dir.Path().string(), read));
    EXPECT_EQ(read, "");

    const std::string empty = dir.Write("empty", "");
    // An empty file is a success with no bytes, unlike the failed reads above, which leave the
    // string empty too.
    EXPECT_TRUE(crv::ReadWholeFile(empty, read));
    EXPECT_EQ(read, "");
}
