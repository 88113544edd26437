#pragma once

#include <string>
#include <string_view>

namespace crv {

// What a failed file operation was doing, and to which file.
struct FileError {
    std::string path;
    std::string message; // empty when nothing failed
    explicit operator bool() const { return !message.empty(); }
};

// Writes the bytes to a temporary file in the target's folder and renames it over
// the target only once everything is on disk, so a failed or interrupted write
// leaves the previous file as it was. Returns an empty FileError on success.
FileError WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace crv
