#include "GraphBenchData.h"

#include <benchmark/benchmark.h>

namespace {

// Rebuild of a full-screen two-year candle chart with seven overlays.
void BM_GraphRebuild504Candles(benchmark::State& state)
{
    crv::Graph graph;
    FillPriceGraph(graph, 2000, -1125);
    for (auto _ : state) {
        graph.Rebuild();
        benchmark::DoNotOptimize(graph.BoxCount());
    }
}
BENCHMARK(BM_GraphRebuild504Candles)->Unit(benchmark::kMicrosecond);

// The same on a logarithmic value axis: every point placed by its logarithm.
void BM_GraphRebuild504CandlesLog(benchmark::State& state)
{
    crv::Graph graph;
    FillPriceGraph(graph, 2000, -1125);
    graph.AutoScaleLog(80, 130);
    for (auto _ : state) {
        graph.Rebuild();
        benchmark::DoNotOptimize(graph.BoxCount());
    }
}
BENCHMARK(BM_GraphRebuild504CandlesLog)->Unit(benchmark::kMicrosecond);

} // namespace
