#pragma once

#include <vector>

// The averages that several panes share. Series are chronological (index 0 is the
// oldest day) and every result is a 32-bit float, so a chart shows the same numbers
// on every platform.

namespace crv {

// How SimpleAverage holds its running sum: a float for price and volume averages,
// extended precision for the slow stochastic's smoothing.
enum class RunningSum { Float, Extended };

} // namespace crv

// Exponential average with alpha = 2 / (period + 1) (computed in double, stored as a
// float). e[0] = (1 - alpha) * x[0], e[k] = alpha * x[k] + (1 - alpha) * e[k - 1];
// every element is valid. Empty when the period is below 1 or x is empty.
std::vector<float> ExponentialAverage(const std::vector<float>& x, int period);

// Simple average over the last `period` values. s[k] is 0 before index period - 1,
// which is the first valid index. Empty when the period is below 1 or x is shorter
// than the period (nothing computed).
std::vector<float> SimpleAverage(const std::vector<float>& x, int period, crv::RunningSum sum = crv::RunningSum::Float);

// The position from which an overlay whose values are valid from chronological index
// firstValid onwards is drawn, in a pane showing `shown` of `total` records.
int FirstDrawnPosition(int firstValid, int total, int shown);
