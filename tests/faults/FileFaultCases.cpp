#include "FileFaultCases.h"

#include "support/TempDir.h"

#include <cstdio>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

crv::FileFault HookFor(WriteFault fault, const std::string& target)
{
    crv::FileFault hook;
    hook.pathSuffix = target;
    switch (fault) {
    case WriteFault::DiskFullHalfway:
        hook.kind = crv::FileFaultKind::NoSpace;
        // Part of the content reaches the temporary file before the disk is full.
        hook.failAfterBytes = 7;
        break;
    case WriteFault::SyncFails:
        hook.kind = crv::FileFaultKind::SyncFails;
        break;
    case WriteFault::RenameFails:
    default:
        hook.kind = crv::FileFaultKind::RenameFails;
        break;
    }
    return hook;
}

#ifdef _WIN32
constexpr char kReadOnlyFolderIgnored[] =
    "Windows lets a folder marked read-only take new files; the test hook covers the same failure";
#else
constexpr char kReadOnlyFolderIgnored[] =
    "a read-only folder still takes new files for this user (root); the test hook covers the same failure";
#endif

// Whether a file can still be made in a folder that was made read-only: true for root.
bool ReadOnlyFolderAcceptsFiles(const fs::path& folder)
{
#ifndef _WIN32
    // Permission bits do not hold root back, so no probe file is needed to know the answer.
    if (geteuid() == 0)
        return true;
#endif
    const fs::path probe = folder / ".write-probe";
    std::FILE* file = std::fopen(probe.string().c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    std::error_code error;
    fs::remove(probe, error);
    return true;
}

} // namespace

// The names become part of parameterized test names, so they must stay distinct and free of spaces
// and punctuation.
const char* WriteFaultName(WriteFault fault)
{
    switch (fault) {
    case WriteFault::DiskFullHalfway:
        return "DiskFullHalfway";
    case WriteFault::SyncFails:
        return "SyncFails";
    case WriteFault::RenameFails:
        return "RenameFails";
    case WriteFault::TargetIsFolder:
        return "TargetIsFolder";
    case WriteFault::ReadOnlyFolder:
        return "ReadOnlyFolder";
    }
    return "?";
}

const std::vector<WriteFault>& AllWriteFaults()
{
    static const std::vector<WriteFault> faults{WriteFault::DiskFullHalfway, WriteFault::SyncFails,
                                                WriteFault::RenameFails, WriteFault::TargetIsFolder,
                                                WriteFault::ReadOnlyFolder};
    return faults;
}

WriteFaultSetup::WriteFaultSetup(WriteFault fault, const std::string& target) : m_fault(fault), m_target(target)
{
    switch (fault) {
    case WriteFault::TargetIsFolder: {
        std::error_code error;
        fs::remove(target, error);
        fs::create_directory(target);
        // The file inside lets TargetUnchanged() notice a folder that was emptied or replaced.
        std::FILE* keep = std::fopen((fs::path(target) / "keep").string().c_str(), "wb");
        if (keep != nullptr) {
            std::fputs("kept", keep);
            std::fclose(keep);
        }
        break;
    }
    case WriteFault::ReadOnlyFolder: {
        m_oldBytes = ReadFileBytes(target);
        const fs::path folder = fs::path(target).parent_path();
        // Saved before the write bits are removed, since Lift() puts back exactly this value.
        m_folderPermissions = fs::status(folder).permissions();
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // Without real protection the write would succeed, so the caller is given a reason to
        // skip. The folder stays read-only until Lift() either way.
        if (ReadOnlyFolderAcceptsFiles(folder))
            m_skipReason = kReadOnlyFolderIgnored;
        break;
    }
    default:
        m_oldBytes = ReadFileBytes(target);
        m_hook = std::make_unique<crv::ScopedFileFault>(HookFor(fault, target));
        break;
    }
}

WriteFaultSetup::~WriteFaultSetup()
{
    Lift();
}

// May be called more than once: the hook and the saved permissions are cleared on the first call,
// so the destructor finds nothing left to do. A folder put in the target's place stays.
void WriteFaultSetup::Lift()
{
    m_hook.reset();
    if (m_folderPermissions) {
        // The destructor runs this too, and an exception leaving it would end the program, so the
        // error code form is used and a failure is ignored.
        std::error_code error;
        fs::permissions(fs::path(m_target).parent_path(), *m_folderPermissions, fs::perm_options::replace, error);
        m_folderPermissions.reset();
    }
}

bool WriteFaultSetup::TargetUnchanged() const
{
    if (m_fault == WriteFault::TargetIsFolder) {
        std::error_code error;
        return fs::is_directory(m_target, error) && ReadFileBytes((fs::path(m_target) / "keep").string()) == "kept";
    }
    std::error_code error;
    return fs::is_regular_file(m_target, error) && ReadFileBytes(m_target) == m_oldBytes;
}

// Tried out once on a throwaway folder and kept for later calls. The setup is declared after the
// TempDir, so it is destroyed first and the folder is writable again before the TempDir goes.
const std::string& ReadOnlyFolderSkipReason()
{
    static const std::string reason = [] {
        TempDir probe;
        const std::string file = probe.Write("probe", "x");
        WriteFaultSetup readOnly(WriteFault::ReadOnlyFolder, file);
        return readOnly.SkipReason();
    }();
    return reason;
}

std::vector<std::string> LeftoverTemporaries(const fs::path& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    // An error ends the search with what was found so far. Names are tested without their path, so
    // ".tmp" in a parent folder does not count.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find(".tmp") != std::string::npos)
            found.push_back(it->path().string());
    }
    return found;
}

// Counts texts, not occurrences: a text holding the part twice adds one.
int CountContaining(const std::vector<std::string>& texts, const std::string& part)
{
    int count = 0;
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            ++count;
    return count;
}
