#include "platform/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TempDir dir;
    const std::string path = dir.Write("list.wch", "old");
    EXPECT_FALSE(crv::WriteFileAtomically(path, "new contents"));
    EXPECT_EQ(ReadFileBytes(path), "new contents");
    // One entry is the target itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, TheReplacedFileKeepsItsPermissions)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no owner, group and other permission bits, only a read-only flag";
#endif
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string path = dir.Write("list.wch", "old");
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(path, ownerOnly);
    EXPECT_FALSE(crv::WriteFileAtomically(path, "new"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, ownerOnly);

    // A file that did not exist gets the usual permissions.
    const std::string fresh = dir.File("quotes.csv");
    EXPECT_FALSE(crv::WriteFileAtomically(fresh, "new"));
    EXPECT_NE(fs::status(fresh).permissions() & fs::perms::owner_read, fs::perms::none);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    TempDir dir;
    // The target is a folder with content: the rename cannot replace it.
    const std::string folder = dir.File("quotes.csv");
    std::filesystem::create_directory(folder);
    dir.Write("quotes.csv/keep", "x");
    const crv::FileError error = crv::WriteFileAtomically(folder, "data");
    EXPECT_TRUE(error);
    // The error names the target the caller passed in.
    EXPECT_EQ(error.path, folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The iterator does not descend, so only the folder counts, not the file inside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A folder that does not exist cannot take the temporary file.
    const crv::FileError missing = crv::WriteFileAtomically(dir.File("no/such/file"), "data");
    EXPECT_TRUE(missing);
    EXPECT_FALSE(missing.message.empty());
}
