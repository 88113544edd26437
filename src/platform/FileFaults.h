#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace crv {

// A test hook into WriteFileAtomically: while a ScopedFileFault lives, the writes it
// names fail the way a real file system can make them fail, so tests can show what
// every writer does then. The program itself never installs one.
enum class FileFaultKind {
    NoSpace,     // the write stops after failAfterBytes bytes with ENOSPC (disk full)
    SyncFails,   // every byte is written, but flushing them to disk fails with EIO
    RenameFails, // the temporary file is complete, but it cannot replace the target
};

struct FileFault {
    FileFaultKind kind = FileFaultKind::NoSpace;
    std::size_t failAfterBytes = 0;
    // Only targets whose path ends with this text are hit; empty hits every target.
    std::string pathSuffix;
    // How many hit writes still succeed before the fault sets in; from then on every
    // hit write fails, as a full disk stays full.
    int passFirst = 0;
};

class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFault fault);
    ~ScopedFileFault();
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;

    // How many writes the fault has made fail so far.
    int Failures() const;
};

// For WriteFileAtomically: the fault to act out on this write to path, if any.
// Counts the write as hit.
std::optional<FileFault> FileFaultFor(const std::string& path);

} // namespace crv
