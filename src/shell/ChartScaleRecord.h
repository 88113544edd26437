#pragma once

#include <string>

namespace crv {

class Profile;
struct ChartDisplay;

// The scale a chart shows its prices on, kept in the chart's numbered reopening
// section beside its file and placement ("log": 1 for a logarithmic price axis),
// so that the chart comes back on it at the next start.
struct ChartScaleRecord {
    static constexpr const char* kLogKey = "log";

    // Writes the chart's scale into section `number`. Returns false when the write failed.
    static bool Write(Profile& profile, int number, const ChartDisplay& display);
    // Takes the scale of section `number` into the chart; a section without the key
    // (written before charts had scales) gives the linear scale.
    static void Read(const Profile& profile, int number, ChartDisplay& display);
};

} // namespace crv
