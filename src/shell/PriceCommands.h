#pragma once

#include "shell/CommandState.h"

class CNwDoc;
struct CChartSettings;

namespace crv {

class Graph;
class PricePane;

// Runs one of the price pane's commands on the chart: the chart types (ignored
// without High and Low columns), the overlay toggles (switching on adds the overlay
// to the current picture; switching off rebuilds the pane so the value axis shrinks
// back), the time spans (the document's time span, then every pane of the chart
// updates) and the log scale switch (the chart's own, then every pane updates). The
// graph is rebuilt; the caller repaints. Returns false for a command
// that is not a price pane command.
bool RunPriceCommand(int command, PricePane& pane, CNwDoc& doc, const CChartSettings& settings);

// The enabled/check inputs of the price commands from the price pane's graph and document.
PriceCommandInputs PriceCommandInputsFrom(const Graph& graph, const CNwDoc& doc, bool priceViewActive);

} // namespace crv
