#pragma once

#include "views/BarPeriod.h"

#include <cstdio>
#include <string>

namespace crv {

// crvtool dump: what the loader makes of a .stk file, one CSV line per record; with a
// weekly or monthly period, one line per bar of that period (dated by its last
// trading day) in the same columns.
int RunDump(const std::string& path, std::FILE* out, BarPeriod period = BarPeriod::Daily);

} // namespace crv
