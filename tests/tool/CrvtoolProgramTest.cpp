#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

ProgramRun RunCrvtool(const TempDir& folder, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& unset = {})
{
    return RunProgram(CRV_TOOL_PROGRAM, arguments, folder.Path(), unset);
}

} // namespace

TEST(CrvtoolProgram, EveryCommandTakesHelp)
{
    TempDir folder;
    const std::vector<std::vector<std::string>> cases = {
        {"dump", "--help"},         {"watch", "--help"},
        {"quote", "--help"},        {"indicators", "--help"},
        {"render", "--help"},       {"fetch", "--help"},
        {"update", "--help"},       {"demo", "--help"},
        {"export", "--help"},       {"export", "--days", "abc", "--help"},
        {"import", "--help"},       {"import", "prices.csv", "--symbol", "--help"},
        {"fetch", "ibm", "--help"}, {"render", "x.stk", "--help", "-o"},
    };
    for (const auto& arguments : cases) {
        const ProgramRun run = RunCrvtool(folder, arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments[0] << ": " << run.errors;
        EXPECT_EQ(run.out.rfind("usage: crvtool " + arguments[0] + " ", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--help"), std::string::npos) << arguments[0];
        EXPECT_EQ(run.errors, "") << arguments[0];
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A value that is no number of days is refused before the folder is made or a file written.
TEST(CrvtoolProgram, ExportRefusesAMalformedNumberOfDays)
{
    TempDir folder;
    folder.Write("IBM.stk", ReadFileBytes(FixturePath("stk/ibm.stk")));
    // Several of these would pass a lenient parser: strtol skips the blank in " 7", takes the sign
    // in "+5" and stops quietly at the x in "5x". 99999999999 is all digits but too large for a
    // 32-bit int.
    for (const char* days : {"abc", "", "-5", "+5", "1.5", "5x", " 7", "0x10", "99999999999"}) {
        // With --create-folder the command has leave to make "out", so its absence shows that the
        // refusal came first.
        for (bool create : {false, true}) {
            std::vector<std::string> arguments = {"export", "--days", days, "--folder", "out", "IBM"};
            if (create)
                arguments.push_back("--create-folder");
            const ProgramRun run = RunCrvtool(folder, arguments);
            EXPECT_EQ(run.exitCode, 2) << '"' << days << '"';
            EXPECT_NE(run.errors.find("--days"), std::string::npos) << run.errors;
            EXPECT_FALSE(std::filesystem::exists(folder.File("out"))) << '"' << days << '"';
        }
    }
    // The same refusal with the folder already there: now it has to stay empty.
    std::filesystem::create_directory(folder.File("out"));
    EXPECT_EQ(RunCrvtool(folder, {"export", "--days", "abc", "--folder", "out", "IBM"}).exitCode, 2);
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("out")));

    const ProgramRun good = RunCrvtool(folder, {"export", "--days", "2", "--folder", "out", "IBM"});
    EXPECT_EQ(good.exitCode, 0) << good.errors;
    // Two days means the two newest records, newest first, with each line ended by CR LF.
    EXPECT_EQ(ReadFileBytes(folder.File("out/IBM.csv")),
              "03/07/05,92.5000,93.1000,91.8000,92.4000,5120300,91.2000\r\n"
              "03/04/05,91.0000,92.7500,90.9000,92.6000,4890100,91.4000\r\n");
}

// Qt's remarks on its platform and folders are no messages of crvtool.
TEST(CrvtoolProgram, PrintsNoQtDiagnostics)
{
    TempDir folder;
    folder.Write("IBM.stk", ReadFileBytes(FixturePath("stk/ibm.stk")));
    // Without QT_QPA_PLATFORM the child cannot inherit a platform choice from whoever runs the
    // tests, and a missing XDG_RUNTIME_DIR is something Qt normally warns about on Linux. The
    // error stream must be empty all the same.
    const ProgramRun render =
        RunCrvtool(folder, {"render", "IBM.stk", "-o", "ibm.png", "--width", "300", "--height", "200"},
                   {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"});
    EXPECT_EQ(render.exitCode, 0) << render.errors;
    EXPECT_EQ(render.errors, "");
    EXPECT_TRUE(std::filesystem::exists(folder.File("ibm.png")));
}
