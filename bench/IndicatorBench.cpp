#include "views/IndicatorSeries.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Closes of a 50-year daily history, oldest first.
std::vector<float> Closes()
{
    std::vector<float> closes(12600);
    for (std::size_t i = 0; i < closes.size(); ++i)
        closes[i] = 50.0f + 20.0f * std::sin(static_cast<float>(i) * 0.13f);
    return closes;
}

// The bands a chart works out when it opens or its period changes: one sum of squares
// per day over the period's window.
void BM_BollingerBands12600Days(benchmark::State& state)
{
    const std::vector<float> closes = Closes();
    const int period = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const crv::BollingerSeries bands = crv::ComputeBollingerSeries(closes, period, 2);
        benchmark::DoNotOptimize(bands.upper.data());
    }
}
BENCHMARK(BM_BollingerBands12600Days)->Arg(20)->Arg(255)->Unit(benchmark::kMicrosecond);

} // namespace
