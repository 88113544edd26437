#include "GraphBenchData.h"

#include "graph/ChartLook.h"
#include "graph/QPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// One full paint of the graph per iteration: a white 1920 x 1080 image at 96 dpi.
void PaintEveryIteration(benchmark::State& state, const crv::Graph& graph)
{
    constexpr double kDpi = 96;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        crv::QPainterCanvas canvas(painter, kDpi, kDpi);
        graph.Draw(canvas);
        canvas.Flush();
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A price graph of 2000 days.
void BM_GraphPaint1920x1080(benchmark::State& state)
{
    crv::Graph graph;
    FillPriceGraph(graph, 2000, -1125);
    graph.Rebuild();
    PaintEveryIteration(state, graph);
}
BENCHMARK(BM_GraphPaint1920x1080)->Unit(benchmark::kMillisecond);

// The same paint in the other looks: 0 dark palette, 1 modern appearance (smoothed
// lines, days up and down, tag), 2 both.
void BM_GraphPaint1920x1080Look(benchmark::State& state)
{
    crv::Graph graph;
    const bool dark = state.range(0) != 1;
    const bool modern = state.range(0) != 0;
    graph.SetLook(crv::ChartLook::Make(dark, modern));
    FillPriceGraph(graph, 2000, -1125);
    graph.SetValueTag(graph.GetValue(0, graph.GetPositionCount() - 1));
    graph.Rebuild();
    PaintEveryIteration(state, graph);
}
BENCHMARK(BM_GraphPaint1920x1080Look)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Painting needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before any text is painted, and reads the platform variable when it is built.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
