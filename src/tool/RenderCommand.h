#pragma once

#include "tool/ChartArguments.h"

#include <cstdio>
#include <string>
#include <vector>

namespace crv {

// crvtool render: a chart window drawn offscreen into a PNG file.
struct RenderOptions : ChartArguments {
    std::string output;
    int width = 1000;
    int height = 700;
    int priceType = 1;      // 0 line, 1 high-low-close, 2 open-high-low-close, 3 candle
    std::vector<int> panes; // indicator codes from top to bottom; empty: the default
    bool panesGiven = false;
    bool sma = false;
    bool ema = false;
    bool bollinger = false;
    bool log = false;    // the price pane's value axis in log steps
    bool dark = false;   // the dark palette
    bool modern = false; // the modern appearance
};

// Parses the arguments after "render". Returns "" on success, else the reason.
std::string ParseRenderArguments(int argc, char* argv[], RenderOptions& options);

// Needs a QApplication. Returns the process exit code; problems go to err.
int RunRender(const RenderOptions& options, std::FILE* err);

} // namespace crv
