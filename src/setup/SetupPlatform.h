#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The few system services the setup program needs, in one small layer of its own:
// the Windows calls on Windows; on other systems their nearest equivalents, with the
// system directory taken from the environment variable SETUP_SYSTEM_DIR.
namespace crv::setup {

#ifdef _WIN32
#define CRV_SETUP_STDCALL __stdcall
#else
#define CRV_SETUP_STDCALL
#endif

// The registration entry point: called with the installed type library's full path;
// its result is ignored.
using RegisterFunction = long(CRV_SETUP_STDCALL*)(const char* path);

// What a directory search reports about one file. Times count 100-nanosecond ticks
// since 1 January 1601, as the Windows file times do. A search that finds nothing
// leaves the record as it was: all zero.
struct FindRecord {
    std::uint32_t attributes = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t lastAccessTime = 0;
    std::uint64_t lastWriteTime = 0;
    bool filledIn = false;
};

// A directory search for one file by name (a full path or a name relative to the
// current folder). The search handle is closed when the object goes.
class FileSearch {
public:
    explicit FileSearch(const std::string& path);
    ~FileSearch();
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    // False when the search failed (the platform's invalid handle).
    bool HandleValid() const { return m_handleValid; }
    const FindRecord& Record() const { return m_record; }
    // True when the search filled nothing in. On Windows this is the test the installer
    // has always made, a creation time whose low 32 bits are zero; elsewhere it means
    // the file was not found.
    bool RecordEmpty() const;

private:
    FindRecord m_record;
    bool m_handleValid = false;
    void* m_handle = nullptr;
};

// The folder that holds the system's shared libraries, or nothing when it cannot be
// told (on POSIX: SETUP_SYSTEM_DIR is unset or empty).
std::optional<std::string> SystemDirectory();

// The separator to put between the system directory and a file name.
const char* PathSeparator();

// -1, 0 or 1 as first is older than, as old as, or newer than second.
int CompareFileTimes(std::uint64_t first, std::uint64_t second);

// Copies a file over another, replacing it; the copy keeps the source's last-write
// time, as the Windows copy does. Returns false on failure.
bool CopyFileOver(const std::string& from, const std::string& to);

// A shared library loaded by file name: the platform loader's search, then the
// current folder. Unloaded when the object goes.
class SharedLibrary {
public:
    explicit SharedLibrary(const std::string& fileName);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return m_handle != nullptr; }
    // The address of an exported function, or null (always null when nothing loaded).
    void* Symbol(const char* name) const;

private:
    void* m_handle = nullptr;
};

// Starts a program of the current folder by name, in the normal window state, and
// does not wait for it. Returns false when it could not be started.
bool StartProgram(const std::string& fileName);

} // namespace crv::setup
