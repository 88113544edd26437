/*
 * Writes a file in steps that must keep their order: fill a temporary, flush it to disk, close it,
 * copy the old permissions, rename. A failure in writing, flushing or closing is kept in ok and
 * savedErrno, and the temporary is removed instead of renamed. A fault from FileFaultFor, asked
 * once per write, makes one of the steps fail on purpose.
 */
#include "platform/AtomicFile.h"

#include "platform/FileFaults.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define CRV_GETPID _getpid
#else
#include <unistd.h>
#define CRV_GETPID getpid
#endif

namespace crv {

namespace {

// Process id and counter keep concurrent writers, in one process or several, off each other's
// temporary; sharing the target's folder lets the rename stay on one file system.
std::string TemporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(CRV_GETPID()) + "-" + std::to_string(counter++);
}

// fflush must come first: it hands the C library's buffer to the system, which the second call
// then forces to disk.
bool FlushToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

} // namespace

FileError WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::optional<FileFault> fault = FileFaultFor(path);
    const std::string temporary = TemporaryNameFor(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return {path, std::strerror(errno)};

    const bool diskFull = fault && fault->kind == FileFaultKind::NoSpace;
    const std::size_t size = diskFull ? std::min(fault->failAfterBytes, bytes.size()) : bytes.size();
    bool ok = std::fwrite(bytes.data(), 1, size, file) == size;
    int savedErrno = ok ? 0 : errno;
    if (ok && diskFull) {
        std::fflush(file);
        ok = false;
        savedErrno = ENOSPC;
    }
    if (ok && fault && fault->kind == FileFaultKind::SyncFails) {
        ok = false;
        savedErrno = EIO;
    }
    if (ok && !FlushToDisk(file)) {
        ok = false;
        savedErrno = errno;
    }
    // Closed after a failure too, but an earlier error keeps its errno.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        // The message must not be empty, as an empty one means success.
        return {path, savedErrno != 0 ? std::strerror(savedErrno) : "write failed"};
    }

    // The new file keeps the old one's permissions: a list the user made private stays so.
    std::error_code error;
    const std::filesystem::file_status existing = std::filesystem::status(path, error);
    if (!error && std::filesystem::is_regular_file(existing))
        std::filesystem::permissions(temporary, existing.permissions(), error);
    error.clear();
    if (fault && fault->kind == FileFaultKind::RenameFails)
        error = std::make_error_code(std::errc::permission_denied);
    else
        std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return {path, error.message()};
    }
    return {};
}

} // namespace crv
