#pragma once

#include "shell/ChartViewKeys.h"
#include "shell/WindowPlacement.h"

#include <functional>
#include <string>

namespace crv {
class Profile;

// A chart reopened from profile section `number`, the placement its window takes and
// the part of its history it shows.
struct ChartRestore {
    int number = 0;
    WindowPlacementRecord placement;
    ChartViewKeys view;
};

} // namespace crv

namespace crv {

// The main frame's bookkeeping of the charts open at exit: each chart frame records
// its file and placement in a numbered profile section ("1", "2", ...) while the
// program closes or relayouts, "Window size"/"total" counts them, and the next start
// reopens them in order, each new frame taking the placement of its section.
class ChartReopening {
public:
    // Most chart sections read at start-up: an edited "total" of any size cannot keep
    // the start waiting on millions of empty sections.
    static constexpr int kMaxReopenedCharts = 1000;

    // Number of chart sections written during the current exit or relayout.
    int m_chartCount = 0;
    // Set when the user closes the main window.
    int m_closingForExit = 0;
    // Set while charts are closed to be reopened with new default panes.
    int m_relayoutPending = 0;

    // The main window is being closed: count afresh.
    void BeginExit();

    // Called by a chart frame while it is destroyed. Records path, placement, window
    // and period in the next section only during an exit or a relayout; returns
    // whether it did.
    bool RecordChart(Profile& profile, const std::string& path, const WindowPlacementRecord& placement,
                     const ChartViewKeys& view = {});

    // Writes "Window size"/"total" = m_chartCount.
    bool WriteTotal(Profile& profile) const;

    // For n = 1 .. "total" (at most kMaxReopenedCharts): when fileIsUsable(path of
    // section n) is true, calls open(path, section n with its placement and view). Missing or
    // unusable files are skipped without a word. Resets m_chartCount first.
    void ReopenCharts(const Profile& profile, const std::function<bool(const std::string&)>& fileIsUsable,
                      const std::function<void(const std::string&, const ChartRestore&)>& open);

    // The placement of section n as a new chart frame restores it.
    static WindowPlacementRecord ReadSection(const Profile& profile, int number);
};

// The profile section of the main window placement and the chart count.
inline constexpr const char* kWindowSizeSection = "Window size";

} // namespace crv
