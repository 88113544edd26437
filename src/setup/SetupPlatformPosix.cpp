/*
 * Provides the setup services through stat, dlopen, posix_spawn and std::filesystem. File times
 * are converted to the 1601 tick scale on the way in, so that they compare as plain integers.
 * Failures come back as false, null or an empty record, without exceptions for file errors.
 */
#include "setup/SetupPlatform.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace crv::setup {

namespace {

// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::uint64_t kEpochDifference = 11644473600ULL;

// The start of 1970 gives 11644473600 * 10000000 = 116444736000000000 ticks, and a further 250
// nanoseconds add 2, the rest being dropped. Adding the difference before multiplying also brings
// times between 1601 and 1970 out right, although their seconds are negative.
std::uint64_t Ticks(const struct timespec& time)
{
    return (static_cast<std::uint64_t>(time.tv_sec) + kEpochDifference) * 10000000ULL +
           static_cast<std::uint64_t>(time.tv_nsec) / 100;
}

} // namespace

FileSearch::FileSearch(const std::string& path)
{
    struct stat status {};
    // A directory of that name counts as not found. stat follows symbolic links, so a link is
    // judged by its target.
    if (stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return;
    m_handleValid = true;
    m_record.attributes = static_cast<std::uint32_t>(status.st_mode);
    // POSIX keeps no creation time; the last status change is the closest.
    m_record.creationTime = Ticks(status.st_ctim);
    m_record.lastAccessTime = Ticks(status.st_atim);
    m_record.lastWriteTime = Ticks(status.st_mtim);
    m_record.filledIn = true;
}

// stat leaves nothing open, so there is no handle to close.
FileSearch::~FileSearch() = default;

bool FileSearch::RecordEmpty() const
{
    return !m_record.filledIn;
}

std::optional<std::string> SystemDirectory()
{
    const char* folder = std::getenv("SETUP_SYSTEM_DIR");
    if (folder == nullptr || *folder == '\0')
        return std::nullopt;
    return std::string(folder);
}

const char* PathSeparator()
{
    return "/";
}

int CompareFileTimes(std::uint64_t first, std::uint64_t second)
{
    return first < second ? -1 : first > second ? 1 : 0;
}

bool CopyFileOver(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    // Copy beside the target and rename, so that a failed copy leaves the installed
    // file as it was.
    const std::string temporary = to + ".setup-" + std::to_string(getpid());
    std::error_code error;
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error)) {
        fs::remove(temporary, error);
        return false;
    }
    // A fresh copy would carry the time of copying. A later shipped file dated before that moment
    // would then look older than the installed one and be passed over by RunSetup.
    fs::last_write_time(temporary, fs::last_write_time(from, error), error);
    // Source and target of the rename share a folder, so it replaces the old file in one step.
    if (!error)
        fs::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

SharedLibrary::SharedLibrary(const std::string& fileName)
{
    m_handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Without a slash dlopen searches only the loader's own places; "./" turns the name into a
    // path in the current folder. A name that has a slash was already tried as a path.
    if (m_handle == nullptr && fileName.find('/') == std::string::npos)
        m_handle = dlopen(("./" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle != nullptr)
        dlclose(m_handle);
}

void* SharedLibrary::Symbol(const char* name) const
{
    return m_handle != nullptr ? dlsym(m_handle, name) : nullptr;
}

bool StartProgram(const std::string& fileName)
{
    // posix_spawn does not search PATH, so the path must name the folder; the program still sees
    // its bare name as argv[0].
    const std::string path = "./" + fileName;
    char* const argv[] = {const_cast<char*>(fileName.c_str()), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

} // namespace crv::setup
