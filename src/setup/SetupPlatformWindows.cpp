/*
 * Provides the setup services through the ANSI Windows calls. FILETIME pairs are joined into
 * 64-bit ticks for the record and split again for the system's own comparison. The find handle and
 * the library handle are released by their objects' destructors, while the handles of a started
 * program are closed at once.
 */
#include "setup/SetupPlatform.h"

#include <windows.h>

namespace crv::setup {

namespace {

// The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. High 1
// and low 5 give 4294967301.
std::uint64_t Ticks(const FILETIME& time)
{
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeOf(std::uint64_t ticks)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

} // namespace

FileSearch::FileSearch(const std::string& path)
{
    WIN32_FIND_DATAA data;
    // A failed search leaves these zeros to be copied into the record, and both RecordEmpty and
    // the time comparison in RunSetup build on them.
    ZeroMemory(&data, sizeof data);
    HANDLE handle = FindFirstFileA(path.c_str(), &data);
    m_handleValid = handle != INVALID_HANDLE_VALUE;
    // INVALID_HANDLE_VALUE is not null, so it is mapped to null here and the flag decides about
    // closing.
    m_handle = m_handleValid ? handle : nullptr;
    m_record.attributes = data.dwFileAttributes;
    m_record.creationTime = Ticks(data.ftCreationTime);
    m_record.lastAccessTime = Ticks(data.ftLastAccessTime);
    m_record.lastWriteTime = Ticks(data.ftLastWriteTime);
    m_record.filledIn = m_handleValid;
}

FileSearch::~FileSearch()
{
    if (m_handleValid)
        FindClose(static_cast<HANDLE>(m_handle));
}

bool FileSearch::RecordEmpty() const
{
    // A file found on a file system that reports no creation time counts as empty too, because
    // filledIn is not consulted.
    return (m_record.creationTime & 0xFFFFFFFFu) == 0;
}

std::optional<std::string> SystemDirectory()
{
    char buffer[256];
    const UINT length = GetSystemDirectoryA(buffer, sizeof buffer);
    // With a buffer too small the call returns the size it needs, terminator included, so a result
    // of 256 or more means that nothing usable was written.
    if (length == 0 || length >= sizeof buffer)
        return std::nullopt;
    return std::string(buffer, length);
}

const char* PathSeparator()
{
    return "\\";
}

int CompareFileTimes(std::uint64_t first, std::uint64_t second)
{
    const FILETIME a = FileTimeOf(first);
    const FILETIME b = FileTimeOf(second);
    return CompareFileTime(&a, &b);
}

bool CopyFileOver(const std::string& from, const std::string& to)
{
    // FALSE for the "fail if it exists" argument is what allows the overwrite.
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != FALSE;
}

SharedLibrary::SharedLibrary(const std::string& fileName)
{
    m_handle = LoadLibraryA(fileName.c_str());
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle != nullptr)
        FreeLibrary(static_cast<HMODULE>(m_handle));
}

void* SharedLibrary::Symbol(const char* name) const
{
    if (m_handle == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

bool StartProgram(const std::string& fileName)
{
    // CreateProcessA takes a writable command line, hence a string of its own and data() below.
    std::string commandLine = ".\\" + fileName;
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    // wShowWindow is ignored unless this flag is set.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof process);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Closing the handles does not end the program; it only gives up this process's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace crv::setup
