#pragma once

#include <cstdio>
#include <string>

namespace crv {

// crvtool dump: what the loader makes of a .stk file, one CSV line per record.
int RunDump(const std::string& path, std::FILE* out);

} // namespace crv
