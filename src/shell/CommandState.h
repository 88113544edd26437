#pragma once

#include <array>

struct CChartSettings;

namespace crv {

// Whether a command's menu item and button are usable and carry a check mark.
struct CommandState {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// What the price pane commands look at: whether the price pane is the active pane
// of the active chart, the graph's chart mode (0 line, 1 bars, 2 high-low-close,
// 3 open-high-low-close, 4 candle), the visibility of lines 0 to 7, the
// document's time span code and whether the chart shows prices on a log scale.
struct PriceCommandInputs {
    bool priceViewActive = false;
    int graphMode = 0;
    std::array<bool, 8> lineShown{};
    int timeline = 0;
    bool logScale = false;
};

// True for the chart type, overlay, time span and log scale commands of the price pane.
bool IsPriceCommand(int command);

// Price pane commands have a handler only while the price pane is active; the
// check marks follow the graph's mode, lines 1, 3, 5 and 6, and the time span.
CommandState PriceCommandState(int command, const PriceCommandInputs& inputs);

// Commands of the main frame and the chart window that depend only on whether a
// chart is open and on the settings: the chart-only file and window commands, the
// crosshair switch with its check mark, and the edit commands that have no handler.
// Returns enabled for every other command.
CommandState FrameCommandState(int command, bool chartOpen, const CChartSettings& settings);

} // namespace crv
