#pragma once

// Ideal row heights of a chart frame's pane splitter: the price pane gets three
// shares and each indicator pane one share of rows + 2, less 6 pixels each for the
// splitter bars, never below 0.
struct CPaneHeights {
    int price = 0;
    int indicator = 0;
    friend bool operator==(const CPaneHeights&, const CPaneHeights&) = default;
};

// Minimum heights the splitter keeps while laying out the rows.
constexpr int kPricePaneMinHeight = 100;
constexpr int kIndicatorPaneMinHeight = 10;

CPaneHeights IdealPaneHeights(int rows, int clientHeight);
