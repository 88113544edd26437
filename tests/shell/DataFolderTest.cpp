#include "shell/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DataFolder, CorvaneDataWinsOverTheHomeFolder)
{
    // Joined with the system's separator: "/home/ann\\Corvane" on Windows.
    const std::string inHome = (std::filesystem::path("/home/ann") / "Corvane").string();
    EXPECT_EQ(crv::UserDataFolder("/srv/charts", "/home/ann"), "/srv/charts");
    EXPECT_EQ(crv::UserDataFolder("", "/home/ann"), inHome);
    EXPECT_EQ(crv::UserDataFolder(nullptr, "/home/ann"), inHome);
    EXPECT_EQ(crv::UserDataFolder(nullptr, ""), "");
}

// An empty folder means that the arguments chose none. The files are compared even when the line
// is refused.
struct ArgumentsCase {
    std::vector<std::string> arguments;
    std::string folder;
    std::vector<std::string> files;
    bool refused;
};

TEST(DataFolder, TheCommandLineNamesTheFolderAndTheFiles)
{
    const std::string user = "/home/ann/Corvane";
    // --data takes the next argument as its value, so it is refused at the end of the line or
    // before an empty one. --user-data takes none, so /media/IBM.stk after it is a file.
    const ArgumentsCase cases[] = {
        {{}, "", {}, false},
        {{"IBM.stk"}, "", {"IBM.stk"}, false},
        {{"--data", "/tmp/x", "IBM.stk", "MSFT.stk"}, "/tmp/x", {"IBM.stk", "MSFT.stk"}, false},
        {{"--user-data", "/media/IBM.stk"}, user, {"/media/IBM.stk"}, false},
        // The later choice of folder counts; unknown options are passed over as before.
        {{"--user-data", "--data", "elsewhere", "-style=fusion"}, "elsewhere", {}, false},
        {{"IBM.stk", "--data"}, "", {"IBM.stk"}, true},
        {{"--data", ""}, "", {}, true},
    };
    for (const ArgumentsCase& c : cases) {
        const crv::StartupArguments parsed = crv::ParseStartupArguments(c.arguments, user);
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        EXPECT_EQ(parsed.dataFolder, c.folder);
        EXPECT_EQ(parsed.files, c.files);
        EXPECT_EQ(!parsed.problem.empty(), c.refused);
    }
    // Without a home folder there is no user folder to choose, so asking for it has to be a
    // problem.
    EXPECT_FALSE(crv::ParseStartupArguments({"--user-data"}, "").problem.empty());
    EXPECT_TRUE(crv::ParseStartupArguments({"--help"}, user).help);
}

TEST(DataFolder, EnteringMakesTheFolderAndWorksInIt)
{
    TempDir temp;
    // The current folder belongs to the whole process, so it is put back at the end, before the
    // temporary folder is removed.
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = temp.Path() / "new" / "Corvane";

    EXPECT_EQ(crv::EnterDataFolder(folder.string()), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Both sides are compared in canonical form, as the temporary path may lead through a symbolic
    // link.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));

    // A file where the folder should be is reported, and the current folder stays.
    const std::string file = temp.Write("plain", "x");
    EXPECT_NE(crv::EnterDataFolder(file), "");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
    std::filesystem::current_path(before);
}

} // namespace
