#pragma once

#include <vector>

class CStockData;

namespace crv {

// The indicator formulas over whole chronological series (index 0 = oldest day).
// Inputs and results are 32-bit floats. A result with empty vectors means "nothing
// computed": the history is too short for the periods, or a period is 0.

// close(N - 1 - k) for k = 0 .. N - 1, as floats.
std::vector<float> ChronologicalCloses(const CStockData& data);
// The high and low used by the stochastic: the record's high and low when the file has
// a High column, the close otherwise.
std::vector<float> ChronologicalHighs(const CStockData& data);
std::vector<float> ChronologicalLows(const CStockData& data);
// volume(N - 1 - k) as floats.
std::vector<float> ChronologicalVolumes(const CStockData& data);

struct MacdSeries {
    std::vector<float> macd;   // short EMA minus long EMA
    std::vector<float> signal; // EMA of macd over the smoothing period
};
// Computed when the history is at least as long as the short period (a longer long
// period still computes) and no period is 0.
MacdSeries ComputeMacdSeries(const std::vector<float>& close, int shortPeriod, int longPeriod, int smoothing);

// close[k] - close[k - n], 0 for the first n values. Needs N >= n >= 1.
std::vector<float> ComputeMomentumSeries(const std::vector<float>& close, int period);

// Wilder's RSI; the first n + 1 values are 50, and so is a span with neither gain nor
// loss. Needs N > n >= 1.
std::vector<float> ComputeRsiSeries(const std::vector<float>& close, int period);

struct StochasticSeries {
    std::vector<float> k; // %K, 50 for the first kPeriod days
    std::vector<float> d; // %D as a ratio of sums, 50 for the first kPeriod + dPeriod days
    int firstFullD = 0;   // kPeriod + dPeriod
};
// Needs N >= kPeriod + dPeriod and both periods at least 1.
StochasticSeries ComputeStochasticSeries(const std::vector<float>& close, const std::vector<float>& high,
                                         const std::vector<float>& low, int kPeriod, int dPeriod);

struct BollingerSeries {
    std::vector<float> average; // simple average; 0 before index n - 1
    std::vector<float> upper;   // average + width sample deviations; 0 before index n - 1
    std::vector<float> lower;
};
// Needs N >= n >= 2 (a period of 1 has no sample deviation) and a width of at least 1.
BollingerSeries ComputeBollingerSeries(const std::vector<float>& close, int period, int width);

} // namespace crv
