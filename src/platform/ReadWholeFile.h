#pragma once

#include <string>

namespace crv {

// Appends the whole file to bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace crv
