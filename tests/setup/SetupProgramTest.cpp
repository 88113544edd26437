#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kShippedBytes = "shipped type library v2";
const std::string kOldBytes = "installed type library v1";

// The system directory the program is run with: a folder of the test on POSIX, the
// system's own on Windows, where the program cannot be pointed elsewhere (under wine,
// the test prefix's).
fs::path SystemDirectoryIn(const TempDir& root)
{
#ifdef _WIN32
    char buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryA(buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? fs::path(std::string(buffer, length)) : fs::path();
#else
    return root.Path() / "system";
#endif
}

#ifdef _WIN32
constexpr char kFixedSystemDirectory[] = "Windows has one system directory, which the program cannot be told about";
#endif

// Why the tests cannot run here, or "": on Windows they change the system directory,
// which is only done in wine's scratch prefix.
std::string WhyNotHere()
{
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr)
        return "changes the system directory: runs only under wine, in a prefix of its own";
#endif
    return {};
}

#define SKIP_WHERE_NOT_SAFE()                                                                                          \
    if (const std::string why = WhyNotHere(); !why.empty())                                                            \
    GTEST_SKIP() << why

// The installation medium (the current folder of the program) inside a temporary
// folder, and the system directory. A copy found there at the start (the system's own,
// on Windows) is put aside and put back afterwards.
struct SetupFolders {
    TempDir root;
    fs::path media = root.Path() / "media";
    fs::path system = SystemDirectoryIn(root);
    fs::path saved = root.Path() / "saved-stdole2.tlb";

    SetupFolders()
    {
        fs::create_directories(media);
        fs::create_directories(system);
        std::error_code none;
        fs::rename(InstalledPath(), saved, none);
    }

    ~SetupFolders()
    {
        std::error_code ignored;
        fs::remove(InstalledPath(), ignored);
        fs::rename(saved, InstalledPath(), ignored);
    }

    std::string InstalledPath() const { return (system / "stdole2.tlb").string(); }
    std::string ShippedPath() const { return (media / "stdole2.tlb").string(); }

    void ShipTypeLibrary() const { root.Write("media/stdole2.tlb", kShippedBytes); }
    void InstallOldCopy() const { std::ofstream(InstalledPath(), std::ios::binary) << kOldBytes; }

    void ShipRegistrationLibrary() const { fs::copy_file(CRV_REGISTRATION_LIBRARY, media / "_regtlb.dll"); }

    // A second stage that records its arguments once it has run.
    void ShipSecondStage() const
    {
        const fs::path program = media / "SETUP2.EXE";
#ifdef _WIN32
        fs::copy_file(CRV_SECOND_STAGE_PROGRAM, program);
#else
        root.Write("media/SETUP2.EXE",
                   "#!/bin/sh\necho \"ran with $# arguments\" > setup2.tmp && mv setup2.tmp setup2-ran.txt\n");
        fs::permissions(program, fs::perms::owner_all);
#endif
    }

#ifdef _WIN32
    // Runs the real program in the medium folder; returns its exit code.
    int Run(const std::vector<std::string>& arguments = {}) const
    {
        std::string commandLine = "setup.exe";
        for (const std::string& argument : arguments)
            commandLine += " " + argument;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(CRV_SETUP_PROGRAM, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            media.string().c_str(), &startup, &process))
            return -1;
        DWORD exitCode = 0;
        const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0 &&
                           GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return ended ? static_cast<int>(exitCode) : -1;
    }
#else
    // Runs the real program in the medium folder; returns its exit code.
    int Run(const std::optional<fs::path>& systemDirectory, const std::vector<std::string>& arguments = {}) const
    {
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(media.c_str()) != 0)
                _exit(101);
            if (systemDirectory)
                setenv("SETUP_SYSTEM_DIR", systemDirectory->c_str(), 1);
            else
                unsetenv("SETUP_SYSTEM_DIR");
            std::vector<char*> argv{const_cast<char*>(CRV_SETUP_PROGRAM)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(CRV_SETUP_PROGRAM, argv.data());
            _exit(102);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    int Run(const std::vector<std::string>& arguments = {}) const
    {
        return Run(system, arguments);
    }
#endif

    // The second stage is started without waiting: give it time to leave its record.
    std::string SecondStageRecord() const
    {
        const fs::path record = media / "setup2-ran.txt";
        // Waits up to 200 times 50 ms, about ten seconds, and stops as soon as the record appears.
        for (int attempt = 0; attempt < 200 && !fs::exists(record); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ReadFileBytes(record.string());
    }

    std::string RegistrationCalls() const
    {
        return ReadFileBytes((media / "regtlb-calls.txt").string());
    }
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

void PrintTo(const SetupCase& c, std::ostream* out)
{
    *out << c.name;
}

class SetupProgramTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupProgramTest, InstallsOnlyWhenNeededAndAlwaysStartsTheSecondStage)
{
    SKIP_WHERE_NOT_SAFE();
    const SetupCase& c = GetParam();
    SetupFolders folders;
    folders.ShipSecondStage();
    if (c.shipped)
        folders.ShipTypeLibrary();
    if (c.registrationLibrary)
        folders.ShipRegistrationLibrary();
    if (c.installed != Installed::None) {
        folders.InstallOldCopy();
        const auto shippedTime = fs::file_time_type::clock::now() - std::chrono::hours(24);
        if (c.shipped)
            fs::last_write_time(folders.ShippedPath(), shippedTime);
        const auto offset = c.installed == Installed::Older   ? -std::chrono::hours(1)
                            : c.installed == Installed::Newer ? std::chrono::hours(1)
                                                              : std::chrono::hours(0);
        fs::last_write_time(folders.InstalledPath(), shippedTime + offset);
    }

    EXPECT_EQ(folders.Run(), 0);

    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
    const std::string installedBytes = ReadFileBytes(folders.InstalledPath());
    if (c.expectCopy) {
        EXPECT_EQ(installedBytes, kShippedBytes);
        EXPECT_EQ(fs::last_write_time(folders.InstalledPath()), fs::last_write_time(folders.ShippedPath()));
    } else {
        EXPECT_EQ(installedBytes, c.installed == Installed::None ? "" : kOldBytes);
    }
    EXPECT_EQ(folders.RegistrationCalls(), c.expectRegistration ? folders.InstalledPath() + "\n" : "");
#ifndef _WIN32
    // Nothing but the type library is left in the system directory.
    for (const auto& entry : fs::directory_iterator(folders.system))
        EXPECT_EQ(entry.path().filename(), "stdole2.tlb");
#endif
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
    SKIP_WHERE_NOT_SAFE();
    SetupFolders folders;
    folders.ShipSecondStage();
    folders.ShipTypeLibrary();
    folders.ShipRegistrationLibrary();

    EXPECT_EQ(folders.Run({"/q", "--help", "stdole2.tlb"}), 0);

    EXPECT_EQ(ReadFileBytes(folders.InstalledPath()), kShippedBytes);
    EXPECT_EQ(folders.RegistrationCalls(), folders.InstalledPath() + "\n");
    // The second stage gets none of them either.
    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
}

TEST(SetupProgram, WithoutASystemDirectoryOnlyStartsTheSecondStage)
{
#ifdef _WIN32
    GTEST_SKIP() << kFixedSystemDirectory;
#else
    SetupFolders folders;
    folders.ShipSecondStage();
    folders.ShipTypeLibrary();
    folders.ShipRegistrationLibrary();

    EXPECT_EQ(folders.Run(std::nullopt), 0);

    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
    EXPECT_TRUE(fs::is_empty(folders.system));
    EXPECT_EQ(folders.RegistrationCalls(), "");
#endif
}

TEST(SetupProgram, FailuresPassSilentlyWithExitCodeZero)
{
    SKIP_WHERE_NOT_SAFE();
    SetupFolders folders;
    folders.ShipTypeLibrary();
#ifdef _WIN32
    // No second stage and no registration library.
    EXPECT_EQ(folders.Run(), 0);
    EXPECT_EQ(ReadFileBytes(folders.InstalledPath()), kShippedBytes);
#else
    // No second stage at all, and a system directory that does not exist.
    EXPECT_EQ(folders.Run(folders.root.Path() / "missing"), 0);
    EXPECT_FALSE(fs::exists(folders.root.Path() / "missing"));

    folders.ShipSecondStage();
    EXPECT_EQ(folders.Run(folders.root.Path() / "missing"), 0);
    EXPECT_EQ(folders.SecondStageRecord(), "ran with 0 arguments\n");
#endif
}

} // namespace
