#include "pricehistory/HistoryFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;
using crv::HistoryFile;

namespace {

const char kHistory[] = "Date,Close\n1-Apr-05,25.75\n";

// Writes a history file whose last write lies the given number of hours back.
void WriteAged(const TempDir& dir, const std::string& name, int hoursAgo)
{
    dir.Write(name, kHistory);
    // Set after the write, which would otherwise stamp the file with the present time.
    fs::last_write_time(dir.File(name), fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

} // namespace

namespace crv {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// HistoryFile.
void PrintTo(const HistoryFile& file, std::ostream* out)
{
    *out << file.symbol << " in " << file.path;
}
} // namespace crv

TEST(HistoryFiles, ListsOneFilePerSymbolWhateverItsLetterCase)
{
    TempDir dir;
    WriteAged(dir, "IBM.stk", 1);
    WriteAged(dir, "ibm.stk", 5); // older: the symbol's file is IBM.stk
    WriteAged(dir, "UPPER.STK", 1);
    WriteAged(dir, "Mixed.Stk", 1);
    WriteAged(dir, "^spx.stk", 1);
    WriteAged(dir, "notes.txt", 1);
    WriteAged(dir, ".stk", 1);         // no symbol
    WriteAged(dir, "msft.stk.bak", 1); // not a history file
    fs::create_directory(dir.File("folder.stk"));

    // The order counts: symbols come sorted, with "^spx" last because '^' follows 'Z' in ASCII.
    // Each symbol keeps the letters of its file name.
    const std::vector<HistoryFile> expected = {{"IBM", dir.File("IBM.stk")},
                                               {"Mixed", dir.File("Mixed.Stk")},
                                               {"UPPER", dir.File("UPPER.STK")},
                                               {"^spx", dir.File("^spx.stk")}};
    EXPECT_EQ(crv::ListHistoryFiles(dir.Path().string()), expected);
    EXPECT_TRUE(crv::ListHistoryFiles(dir.File("missing")).empty());
}

TEST(HistoryFiles, ASymbolFindsItsFileInAnyLetterCaseOrNamesANewOne)
{
    TempDir dir;
    WriteAged(dir, "IBM.stk", 1);
    WriteAged(dir, "UPPER.STK", 1);
    WriteAged(dir, "Mixed.Stk", 1);
    // Two files of one symbol: the more recently written one.
    WriteAged(dir, "DELL.stk", 5);
    WriteAged(dir, "dell.stk", 1);
    // Written in the same second: the first in byte order.
    WriteAged(dir, "t.stk", 2);
    dir.Write("T.STK", kHistory);
    fs::last_write_time(dir.File("T.STK"), fs::last_write_time(dir.File("t.stk")));
    fs::create_directory(dir.File("folder.stk"));
    // A folder that ignores letter case (Windows) holds one file of each pair, under
    // the name it was first written with.
    const bool foldsCase = fs::equivalent(dir.File("DELL.stk"), dir.File("dell.stk"));

    const struct {
        const char* symbol;
        const char* file;
    } cases[] = {
        {"IBM", "IBM.stk"},
        {"ibm", "IBM.stk"},
        {"Ibm", "IBM.stk"},
        {"upper", "UPPER.STK"},
        {"MIXED", "Mixed.Stk"},
        {"Dell", foldsCase ? "DELL.stk" : "dell.stk"},
        {"t", foldsCase ? "t.stk" : "T.STK"},
        {"msft", "msft.stk"},
        {"MSFT", "MSFT.stk"},
        {"folder", "folder.stk"},
        {"ibm.stk", "ibm.stk.stk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::HistoryFilePath(dir.Path().string(), c.symbol), dir.File(c.file)) << c.symbol;

    EXPECT_EQ(crv::HistoryFilePath(dir.File("missing"), "ibm"), (fs::path(dir.File("missing")) / "ibm.stk").string());
}

TEST(HistoryFiles, AnEmptyFolderNameIsTheCurrentFolder)
{
    TempDir dir;
    dir.Write("IBM.STK", kHistory);
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so the results are collected first and the
    // old folder is restored before they are checked.
    fs::current_path(dir.Path());
    const std::string found = crv::HistoryFilePath("", "ibm");
    const std::string fresh = crv::HistoryFilePath("", "msft");
    const std::vector<HistoryFile> listed = crv::ListHistoryFiles("");
    fs::current_path(previous);
    EXPECT_EQ(found, "IBM.STK");
    EXPECT_EQ(fresh, "msft.stk");
    EXPECT_EQ(listed, (std::vector<HistoryFile>{{"IBM", "IBM.STK"}}));
}
