#pragma once

#include "shell/CommandState.h"

class CChildFrame;
struct CChartSettings;
class QPrinter;
class QWidget;

namespace crv {

// The price pane's commands on the active chart window: chart type, overlays and
// time span. They act only while the price pane is the frame's active pane.
void ExecutePriceCommand(CChildFrame& frame, int command, const CChartSettings& settings);

// What the price commands' enabled states and check marks look at; a null frame
// (no chart open) gives a disabled price pane.
PriceCommandInputs PriceCommandInputsFor(const CChildFrame* frame);

// Prints every pane of the chart on one page: the price pane in the top four
// inches, a one-inch band per indicator pane below it. False when the printer
// could not start.
bool PrintChart(CChildFrame& frame, QPrinter& printer);
// Print: the print dialog (one page), then PrintChart. Cancel prints nothing.
void PrintChartWithDialog(CChildFrame& frame, QPrinter& printer, QWidget* parent);
// Print Preview: the page as PrintChart would print it.
void PreviewChart(CChildFrame& frame, QPrinter& printer, QWidget* parent);

} // namespace crv
