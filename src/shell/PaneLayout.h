#pragma once

namespace crv {

// Ideal row heights of a chart frame's pane splitter: the price pane gets three
// shares and each indicator pane one share of rows + 2, less 6 pixels each for the
// splitter bars, never below 0.
struct PaneHeights {
    int price = 0;
    int indicator = 0;
    friend bool operator==(const PaneHeights&, const PaneHeights&) = default;
};

// Minimum heights the splitter keeps while laying out the rows.
constexpr int kPricePaneMinHeight = 100;
constexpr int kIndicatorPaneMinHeight = 10;

// The smallest plot a pane keeps between its margins, in pixels. A pane shorter than
// its margins would draw its plot upside down.
constexpr int kMinimumPlotPixels = 10;

PaneHeights IdealPaneHeights(int rows, int clientHeight);

// The smallest height of a pane in pixels: the row's minimum above, raised so that the
// graph's top and bottom margins (marginPixels together) leave kMinimumPlotPixels.
int MinimumPaneHeight(bool pricePane, int marginPixels);

// The smallest client height at which IdealPaneHeights gives the price pane at least
// priceMinimum and each indicator pane at least indicatorMinimum: below it the
// panes keep their proportions and the window scrolls them.
int SmallestProportionalHeight(int rows, int priceMinimum, int indicatorMinimum);

// A length in 0.01 inch as whole pixels at dpi, rounded up.
int PixelsFromLogical(int length, int dpi);

} // namespace crv
