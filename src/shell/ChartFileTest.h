#pragma once

#include <string>

namespace crv {

// What a test load of a chart file found, before a chart of it is opened.
struct ChartFileTest {
    bool loaded = false;
    bool hasVolume = false;
};

// Reads the file once into a throw-away history.
ChartFileTest TestChartFile(const std::string& path);

} // namespace crv
