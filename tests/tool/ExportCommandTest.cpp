#include "tool/ExportCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

struct ToolRun {
    int status;
    std::string err;
};

ToolRun Export(std::vector<std::string> arguments, const std::string& charts)
{
    std::FILE* err = std::tmpfile();
    const int status = crv::RunExport(arguments, charts, err);
    std::rewind(err);
    std::string text;
    for (int c; (c = std::fgetc(err)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(err);
    return {status, text};
}

// Initialised before main by a function from another source file. The order of initialisation does
// not matter, since FixturePath uses only its argument and a compile-time string.
const std::string kCharts = FixturePath("export-charts");

} // namespace

TEST(ExportCommand, WrongArgumentsAreRejectedBeforeAnythingIsWritten)
{
    TempDir out;
    const std::string folder = out.File("x");
    // The first two rows lack a folder and a symbol. "close," has an empty field name after the
    // comma, and "10 " a blank after the number. In the row that ends in --days, the option
    // appended below lands where the number should be.
    const std::vector<std::vector<std::string>> cases = {
        {"IBM"},
        {"--folder", folder},
        {"--fields", "close,price", "--folder", folder, "IBM"},
        {"--fields", "close,", "--folder", folder, "IBM"},
        {"--delim", "semicolon", "--folder", folder, "IBM"},
        {"--order", "up", "--folder", folder, "IBM"},
        {"--bogus", "1", "--folder", folder, "IBM"},
        {"--folder", folder, "IBM", "--days"},
        {"--days", "abc", "--folder", folder, "IBM"},
        {"--days", "-1", "--folder", folder, "IBM"},
        {"--days", "2.5", "--folder", folder, "IBM"},
        {"--days", "", "--folder", folder, "IBM"},
        {"--days", "10 ", "--folder", folder, "IBM"},
        {"--single", "", "--folder", folder, "IBM"},
        {"--folder", "", "IBM"},
    };
    // Taken by value, because each row gets one more argument.
    for (auto arguments : cases) {
        // The folder would be made if the arguments were taken.
        arguments.push_back("--create-folder");
        const ToolRun run = Export(arguments, kCharts);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("crvtool export:"), std::string::npos);
    }
    // All rows that name a folder name this one, so a single check after the loop is enough.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ExportCommand, AnUnknownSymbolWritesNothing)
{
    TempDir out;
    // IBM has a chart and comes first, so the empty folder shows that all symbols are looked up
    // before the first file is written.
    const ToolRun run = Export({"--folder", out.Path().string(), "IBM", "NOPE"}, kCharts);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("NOPE.stk"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
}

TEST(ExportCommand, SymbolsInAnyCaseCreateTheFolderAndWriteOneFileEach)
{
    TempDir out;
    const std::string folder = out.File("Export");
    // Three arguments but two symbols: "ibm" and "IBM" both stand for IBM.csv, and the file names
    // are in capitals however the symbol was typed.
    const ToolRun run = Export(
        {"--fields", "symbol,volume", "--days", "1", "--create-folder", "--folder", folder, "msft", "ibm", "IBM"},
        kCharts);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(folder + "/IBM.csv"), "IBM,6100\r\n");
    EXPECT_EQ(ReadFileBytes(folder + "/MSFT.csv"), "MSFT,53228400\r\n");
    // The empty braces become a default directory_iterator, which is the end marker, so this
    // counts the entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);

    // The default fields.
    const ToolRun defaults = Export({"--days", "1", "--folder", folder, "ibm"}, kCharts);
    EXPECT_EQ(defaults.status, 0) << defaults.err;
    // IBM.csv was already there from the run above. The exact match shows that it was replaced and
    // not appended to.
    EXPECT_EQ(ReadFileBytes(folder + "/IBM.csv"), "04/04/05,91.5000,92.0000,90.1000,91.2000,6100,45.6000\r\n");
}

TEST(ExportCommand, AFailedWriteIsReportedWithExitStatusOne)
{
    TempDir out;
    // A folder with the name of the export file makes opening it fail, even for a user whom file
    // permissions would not stop. The file inside keeps it from being deleted as an empty folder.
    std::filesystem::create_directory(out.File("IBM.csv"));
    out.Write("IBM.csv/keep", "x");
    const ToolRun run = Export({"--folder", out.Path().string(), "IBM"}, kCharts);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Could not open export file."), std::string::npos);
}

// The dialog asks before it creates a missing folder; a script answers with an
// option (yes unless --no-create-folder), and no question is printed.
TEST(ExportCommand, AMissingFolderIsCreatedUnlessRefused)
{
    TempDir out;
    const std::string folder = out.File("Export");
    const ToolRun refused = Export({"--days", "1", "--no-create-folder", "--folder", folder, "IBM"}, kCharts);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "crvtool export: the folder " + folder + " does not exist (--no-create-folder was given)\n");
    EXPECT_FALSE(std::filesystem::exists(folder));

    const ToolRun created = Export({"--days", "1", "--folder", folder, "IBM"}, kCharts);
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.err, "");
    EXPECT_TRUE(std::filesystem::exists(folder + "/IBM.csv"));

    // A folder that cannot be made: the dialog's message, and exit status 1.
    const ToolRun deeper = Export({"--folder", out.File("a/b"), "IBM"}, kCharts);
    // The parent "a" does not exist either, and the command makes only the last level of a path.
    EXPECT_EQ(deeper.status, 1);
    EXPECT_NE(deeper.err.find("Could not create folder."), std::string::npos) << deeper.err;
}
