#pragma once

#include <cstdint>
#include <string>

namespace crv {

// What reading a whole file gave, beside its bytes.
struct FileRead {
    bool opened = false;        // the file could be opened for reading
    bool complete = false;      // and was read to its end without an error
    std::int64_t lastWrite = 0; // its last write, seconds since the epoch; 0 when not opened
};

// Appends the file's bytes to bytes, as far as they could be read.
FileRead ReadFileContents(const std::string& path, std::string& bytes);

// Appends the whole file to bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace crv
