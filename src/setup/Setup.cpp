/*
 * Compares the shipped and the installed copy of a type library by last-write time, replaces and
 * registers the installed one where needed, and then starts the next program. No step's failure
 * stops the run, and without a system directory only the start is left.
 */
#include "setup/Setup.h"

#include "setup/SetupPlatform.h"

namespace crv::setup {

namespace {

constexpr const char* kTypeLibrary = "stdole2.tlb";
constexpr const char* kRegistrationLibrary = "_regtlb.dll";
constexpr const char* kRegistrationEntry = "RegTlbFile32";
constexpr const char* kSecondStage = "SETUP2.EXE";

void InstallTypeLibrary(const std::string& installedPath)
{
    // A failed copy is ignored: the registration still runs on whatever is installed.
    CopyFileOver(kTypeLibrary, installedPath);

    // Has to live until the call below returns, since its destructor unloads the library that
    // holds the entry's code.
    SharedLibrary registration(kRegistrationLibrary);
    if (auto entry = reinterpret_cast<RegisterFunction>(registration.Symbol(kRegistrationEntry)))
        entry(installedPath.c_str());
}

} // namespace

int RunSetup()
{
    if (const auto systemDirectory = SystemDirectory()) {
        const std::string installedPath = *systemDirectory + PathSeparator() + kTypeLibrary;
        const FileSearch installed(installedPath);
        const FileSearch shipped(kTypeLibrary);
        // A missing shipped file has time 0 and so counts as older, which leaves an installed copy
        // alone.
        const int shippedAge = CompareFileTimes(shipped.Record().lastWriteTime, installed.Record().lastWriteTime);

        if (installed.RecordEmpty() || !installed.HandleValid() || shippedAge > 0)
            InstallTypeLibrary(installedPath);
    }
    StartProgram(kSecondStage);
    return 0;
}

} // namespace crv::setup
