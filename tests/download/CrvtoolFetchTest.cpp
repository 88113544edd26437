#include "QuoteServerProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string errors;
};

// Runs crvtool in the folder; standard error is kept.
ToolRun RunCrvtool(const TempDir& folder, const std::vector<std::string>& arguments)
{
    const std::string errorsPath = folder.File("stderr.txt");
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.Path().c_str()) != 0)
            _exit(101);
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(errors, STDERR_FILENO);
        std::vector<std::string> all{CRV_TOOL_PROGRAM};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ToolRun run;
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.errors = ReadFileBytes(errorsPath);
    std::filesystem::remove(errorsPath);
    return run;
}

TEST(CrvtoolFetch, FetchesEachSymbolAndReportsIt)
{
    QuoteServerProcess server({"--unknown", "zzz"});
    TempDir folder;

    const ToolRun ok = RunCrvtool(folder, {"fetch", "--service", server.BaseUrl(), "ibm", "msft"});
    EXPECT_EQ(ok.exitCode, 0) << ok.errors;
    EXPECT_EQ(ok.errors, "ibm: saved\nmsft: saved\n");
    EXPECT_EQ(ReadFileBytes(folder.File("ibm.stk")).rfind("Date,Open,High,Low,Close,Volume,Adj. Close*", 0), 0u);

    const ToolRun partly = RunCrvtool(folder, {"fetch", "--service", server.BaseUrl(), "zzz", "t"});
    EXPECT_EQ(partly.exitCode, 1);
    EXPECT_EQ(partly.errors, "crvtool: No data available for zzz\nzzz: failed\nt: saved\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("zzz.stk")));
}

TEST(CrvtoolFetch, UpdateRefreshesTheCachedSymbolsOfTheFolder)
{
    QuoteServerProcess server({"--today", "2005-04-04"});
    TempDir folder;
    folder.Write("IBM.stk", "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1.00,1.00,1.00,1.00,100,1.00\n");

    const ToolRun run = RunCrvtool(folder, {"update", "--service", server.BaseUrl()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "IBM: saved\n");
    EXPECT_EQ(ReadFileBytes(folder.File("IBM.stk")).find("1-Mar-05,1.00"), std::string::npos);
}

TEST(CrvtoolFetch, AnUnreachableServiceFailsEverySymbolNotFetched)
{
    TempDir folder;
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(UnusedPort());
    const ToolRun run = RunCrvtool(folder, {"fetch", "--service", nowhere, "ibm", "msft"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("Could not reach the quote service at " + nowhere), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("ibm: not fetched\nmsft: not fetched\n"), std::string::npos) << run.errors;
}

TEST(CrvtoolFetch, MalformedArgumentsAreAUsageError)
{
    TempDir folder;
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"fetch"}, {"fetch", "--service"}, {"update", "extra"}, {"fetch", "--bogus", "ibm"}})
        EXPECT_EQ(RunCrvtool(folder, arguments).exitCode, 2) << arguments.back();
}

} // namespace
