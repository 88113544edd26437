#pragma once

#include "graph/LegendPiece.h"

#include <string>
#include <vector>

namespace crv {

// How a legend value is written: prices and indicator values with two decimals
// (four between 0 and 1, where two would say little), volumes as whole numbers.
enum class LegendFormat { Price, Volume, Indicator };

// One value of the bar under the mouse, as a pane names it: "C" 85.75, "SMA 20" 84.31.
// line is the graph line that draws it, so the legend can take its colour; -1 for
// values without a line of their own (open, high, low, volume on the price pane).
struct LegendValue {
    std::string name;
    double value = 0;
    int line = -1;
    LegendFormat format = LegendFormat::Price;
};

// The value as the legend writes it; -0 reads 0, and a value that is no number reads
// "n/a".
std::string FormatLegendNumber(double value, LegendFormat format);

// The legend line of one pane: the date first, then "name value" for each value in
// order. An empty date leaves it out.
std::vector<LegendPiece> MakeLegend(const std::string& date, const std::vector<LegendValue>& values);

// The pieces joined by the gap the legend leaves between them (two blanks).
std::string LegendText(const std::vector<LegendPiece>& pieces);

} // namespace crv
