#pragma once

#include "graph/Canvas.h"

#include <functional>
#include <string>

namespace crv {

// A number in few characters: at most `significant` significant digits (1 .. 3),
// thousands as K, millions as M, billions as B and trillions as T, no trailing
// zeros: 15200000 is "15.2M", 1250000000 "1.25B", 999999 "1M", -0.5 "-0.5".
std::string CompactNumber(double value, int significant = 3);

// Measures a text in logical units.
using TextMeasure = std::function<TextExtent(const std::string&)>;

// A label as it fits `room` logical units: unchanged when it fits or is not a
// number; else with fewer decimals when that fits (1033.01 as 1033.0 or 1033);
// else the compact number with the most significant digits that fit (one digit
// when none does).
std::string FitNumberText(const std::string& text, int room, const TextMeasure& measure);

} // namespace crv
