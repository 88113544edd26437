#pragma once

#include "shell/CommandState.h"

class CGraph;
class CNwDoc;
class CPricePane;
struct CChartSettings;

// Runs one of the price pane's commands on the chart: the chart types (ignored
// without High and Low columns), the overlay toggles (switching on adds the overlay
// to the current picture; switching off rebuilds the pane so the value axis shrinks
// back) and the time spans (the document's time span, then every pane of the chart
// updates). The graph is rebuilt; the caller repaints. Returns false for a command
// that is not a price pane command.
bool RunPriceCommand(int command, CPricePane& pane, CNwDoc& doc, const CChartSettings& settings);

// The enabled/check inputs of the price commands from the price pane's graph and document.
CPriceCommandInputs PriceCommandInputsFrom(const CGraph& graph, const CNwDoc& doc, bool priceViewActive);
