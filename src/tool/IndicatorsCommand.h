#pragma once

#include "tool/ChartArguments.h"

#include <cstdio>
#include <string>
#include <vector>

namespace crv {

// crvtool indicators: the update of every pane kind over one history, printed in a
// line format that scripts can read.
struct IndicatorsOptions : ChartArguments {
    std::vector<std::string> settings; // KEY=VALUE overrides of the settings
};

// Parses the arguments after "indicators". Returns "" on success, else the reason.
std::string ParseIndicatorsArguments(int argc, char* argv[], IndicatorsOptions& options);

// Runs the panes and prints one block per pane to out; messages of the compare line
// go to err. Returns the process exit code.
int RunIndicators(const IndicatorsOptions& options, std::FILE* out, std::FILE* err);

} // namespace crv
