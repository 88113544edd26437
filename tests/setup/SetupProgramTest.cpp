#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kShippedBytes = "shipped type library v2";
const std::string kOldBytes = "installed type library v1";

// The installation medium (the current folder of the program) and a system directory,
// both inside one temporary folder.
struct SetupFolders {
    // Declared first because the two paths below are built from it, and members are initialised in
    // the order of declaration.
    TempDir root;
    fs::path media = root.Path() / "media";
    fs::path system = root.Path() / "system";

    SetupFolders()
    {
        fs::create_directories(media);
        fs::create_directories(system);
    }

    std::string InstalledPath() const { return (system / "stdole2.tlb").string(); }
    std::string ShippedPath() const { return (media / "stdole2.tlb").string(); }

    void ShipTypeLibrary() const { root.Write("media/stdole2.tlb", kShippedBytes); }
    void InstallOldCopy() const { root.Write("system/stdole2.tlb", kOldBytes); }

    void ShipRegistrationLibrary() const
    {
        // copy_file throws when the target already exists, so call this at most once for each
        // SetupFolders.
        fs::copy_file(CRV_REGISTRATION_LIBRARY, media / "_regtlb.dll");
    }

    // A second stage that records its arguments once it has run.
    void ShipSecondStage() const
    {
        const fs::path script = media / "SETUP2.EXE";
        // The script writes to a temporary name and then renames it, so the waiting test cannot
        // find the record half written. The shell expands $# to the number of arguments, which
        // makes the expected text "ran with 0 arguments".
        root.Write("media/SETUP2.EXE",
                   "#!/bin/sh\necho \"ran with $# arguments\" > setup2.tmp && mv setup2.tmp setup2-ran.txt\n");
        // Without the execute permission the script could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
    }

    // Runs the real program in the medium folder; returns its exit code.
    int Run(const std::optional<fs::path>& systemDirectory, const std::vector<std::string>& arguments = {}) const
    {
        // The folder and the environment are changed in the child alone, so the test process and
        // later runs keep their own.
        const pid_t child = fork();
        if (child == 0) {
            // Exit codes 101 and 102 tell a failed change of folder and a failed start apart from
            // the program's own result, which the tests expect to be 0.
            if (chdir(media.c_str()) != 0)
                _exit(101);
            if (systemDirectory)
                setenv("SETUP_SYSTEM_DIR", systemDirectory->c_str(), 1);
            else
                unsetenv("SETUP_SYSTEM_DIR");
            // execv takes pointers to non-const char but does not modify the strings. The first
            // entry is the program's own name, and the list must end with a null pointer.
            std::vector<char*> argv{const_cast<char*>(CRV_SETUP_PROGRAM)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(CRV_SETUP_PROGRAM, argv.data());
            // Reached only when execv fails. _exit ends the child without running the exit
            // handlers or flushing the output buffers it inherited from the test process.
            _exit(102);
        }
        int status = 0;
        // The fork result is tested first because waitpid with -1 would wait for some other child.
        // A program ended by a signal also gives -1, as it has no exit code.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The second stage is started without waiting: give it time to leave its record.
    std::string SecondStageRecord() const
    {
        const fs::path record = media / "setup2-ran.txt";
        // Waits up to 200 times 50 ms, about ten seconds, and stops as soon as the record appears.
        for (int attempt = 0; attempt < 200 && !fs::exists(record); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ReadFileBytes(record.string());
    }

    // The recording library appends to a file in the current folder, which is the medium folder
    // during a run. It adds one line per call, so comparing with a single line also rules out a
    // second call.
    std::string RegistrationCalls() const { return ReadFileBytes((media / "regtlb-calls.txt").string()); }
};

enum class Installed { None, Older, SameTime, Newer };

struct SetupCase {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits and underscores.
    const char* name;
    Installed installed;
    bool shipped;
    bool registrationLibrary;
    bool expectCopy;
    bool expectRegistration;
};

class SetupProgramTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupProgramTest, InstallsOnlyWhenNeededAndAlwaysStartsTheSecondStage)
{
    const SetupCase& c = GetParam();
    SetupFolders folders;
    folders.ShipSecondStage();
    if (c.shipped)
        folders.ShipTypeLibrary();
    if (c.registrationLibrary)
        folders.ShipRegistrationLibrary();
    if (c.installed != Installed::None) {
        folders.InstallOldCopy();
        // The times lie a day back, so an installed copy is 25, 24 or 23 hours old and none of
        // them is in the future. It also separates a kept modification time from the time of
        // copying.
        const auto shippedTime = fs::file_time_type::clock::now() - std::chrono::hours(24);
        if (c.shipped)
            fs::last_write_time(folders.ShippedPath(), shippedTime);
        const auto offset = c.installed == Installed::Older   ? -std::chrono::hours(1)
                            : c.installed == Installed::Newer ? std::chrono::hours(1)
                                                              : std::chrono::hours(0);
        fs::last_write_time(folders.InstalledPath(), shippedTime + offset);
    }

    EXPECT_EQ(folders.Run(folders.system), 0);

    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
    const std::string installedBytes = ReadFileBytes(folders.InstalledPath());
    if (c.expectCopy) {
        EXPECT_EQ(installedBytes, kShippedBytes);
        // The copy has to take over the shipped file's time; with equal times the SameTime case
        // expects no further copy or registration.
        EXPECT_EQ(fs::last_write_time(folders.InstalledPath()), fs::last_write_time(folders.ShippedPath()));
    } else {
        EXPECT_EQ(installedBytes, c.installed == Installed::None ? "" : kOldBytes);
    }
    EXPECT_EQ(folders.RegistrationCalls(), c.expectRegistration ? folders.InstalledPath() + "\n" : "");
    // Nothing but the type library is left in the system directory.
    for (const auto& entry : fs::directory_iterator(folders.system))
        EXPECT_EQ(entry.path().filename(), "stdole2.tlb");
}

const SetupCase kCases[] = {
    {"NoInstalledCopy", Installed::None, true, true, true, true},
    {"InstalledCopyOlder", Installed::Older, true, true, true, true},
    {"SameTime", Installed::SameTime, true, true, false, false},
    {"InstalledCopyNewer", Installed::Newer, true, true, false, false},
    {"RegistrationLibraryAbsent", Installed::None, true, false, true, false},
    {"ShippedCopyAbsentWithInstalledCopy", Installed::Older, false, true, false, false},
    // The copy fails and is ignored; the registration still runs, as it always has.
    {"ShippedCopyAbsentNothingInstalled", Installed::None, false, true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SetupProgramTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupProgram, IgnoresItsArguments)
{
    SetupFolders folders;
    folders.ShipSecondStage();
    folders.ShipTypeLibrary();
    folders.ShipRegistrationLibrary();

    // The last argument is the name of the file being installed, so a program that did read its
    // arguments could act on it.
    EXPECT_EQ(folders.Run(folders.system, {"/q", "--help", "stdole2.tlb"}), 0);

    EXPECT_EQ(ReadFileBytes(folders.InstalledPath()), kShippedBytes);
    EXPECT_EQ(folders.RegistrationCalls(), folders.InstalledPath() + "\n");
    // The second stage gets none of them either.
    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
}

TEST(SetupProgram, WithoutASystemDirectoryOnlyStartsTheSecondStage)
{
    SetupFolders folders;
    folders.ShipSecondStage();
    folders.ShipTypeLibrary();
    folders.ShipRegistrationLibrary();

    EXPECT_EQ(folders.Run(std::nullopt), 0);

    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
    // The type library was shipped, so an empty folder here comes from the unset variable and not
    // from a lack of anything to copy.
    EXPECT_TRUE(fs::is_empty(folders.system));
    EXPECT_EQ(folders.RegistrationCalls(), "");
}

TEST(SetupProgram, FailuresPassSilentlyWithExitCodeZero)
{
    SetupFolders folders;
    folders.ShipTypeLibrary();
    // No second stage at all, and a system directory that does not exist.
    EXPECT_EQ(folders.Run(folders.root.Path() / "missing"), 0);
    // A missing system directory must not be created by the attempt to install into it.
    EXPECT_FALSE(fs::exists(folders.root.Path() / "missing"));

    folders.ShipSecondStage();
    // Repeats the run with a second stage in place, which shows that the failed installation does
    // not hold back its start.
    EXPECT_EQ(folders.Run(folders.root.Path() / "missing"), 0);
    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
}

} // namespace
