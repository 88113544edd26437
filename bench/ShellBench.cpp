// Start-up with reopened charts, opening a chart with six indicator panes, and a
// crosshair move with its repaint, on Qt's offscreen platform.
#include "SilentPrompt.h"
#include "graph/GraphWnd.h"
#include "platform/Prompt.h"
#include "settings/MemoryProfile.h"
#include "shell/ChildFrame.h"
#include "shell/CorvaneApp.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/PaneFactory.h"
#include "views/PriceView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// Two years of weekdays ending on 7 March 2005, newest first.
std::string WriteHistory(const QString& folder, const std::string& symbol)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string path = folder.toStdString() + "/" + symbol + ".stk";
    std::ofstream out(path, std::ios::binary);
    out << "Date,Open,High,Low,Close,Volume,Adj. Close*\n";
    int month = 3, day = 7, year = 5;
    for (int i = 0; i < 504; ++i) {
        // The two waves keep the close between 39 and 61, so every price stays positive with two
        // digits before the point.
        const double close = 50 + 8 * std::sin(i / 23.0) + 3 * std::sin(i / 5.0);
        // The longest line has two-digit prices and a seven-digit volume and stays under 60
        // characters, so it is never cut off.
        char line[128];
        std::snprintf(line, sizeof line, "%d-%s-%02d,%.2f,%.2f,%.2f,%.2f,%d,%.2f\n", day, kMonths[month - 1], year,
                      close - 0.4, close + 1.1, close - 1.2, close, 1000000 + 731 * i, close);
        out << line;
        // Calendar arithmetic is beside the point here: 20 trading days a month.
        if (--day == 0) {
            // The first of a month is followed by the 28th of the month before: 1-Mar-05 by
            // 28-Feb-05, and 1-Jan-05 by 28-Dec-04.
            day = 28;
            if (--month == 0) {
                month = 12;
                --year;
            }
        }
    }
    return path;
}

// Finishes pending widget work. Deferred deletions are sent by hand first, because processEvents()
// does not carry out deleteLater() requests made outside an event loop.
void Settle()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void BM_StartupWithTenReopenedCharts(benchmark::State& state)
{
    QTemporaryDir folder;
    crv::MemoryProfile profile;
    const int charts = static_cast<int>(state.range(0));
    profile.WriteInt("Window size", "total", charts);
    for (int n = 1; n <= charts; ++n)
        profile.WriteString(std::to_string(n), "path", WriteHistory(folder.path(), "S" + std::to_string(n)));
    for (auto _ : state) {
        SilentPrompt prompt;
        {
            CCorvaneApp app(profile, prompt, crv::CreateChartPane);
            app.InitInstance({}, [] { return true; });
            // Painted: grab() renders the whole window with every chart in it.
            benchmark::DoNotOptimize(app.MainFrame()->grab());
            state.PauseTiming();
        }
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupWithTenReopenedCharts)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_OpenChartWithSixIndicatorPanes(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = QString::fromStdString(WriteHistory(folder.path(), "IBM"));
    crv::MemoryProfile profile;
    SilentPrompt prompt;
    CCorvaneApp app(profile, prompt, crv::CreateChartPane);
    app.InitInstance({}, [] { return true; });
    app.MainFrame()->Settings().m_indicators = {1, 2, 3, 4, 5, 7};
    for (auto _ : state) {
        app.MainFrame()->Documents().OpenChart(path);
        benchmark::DoNotOptimize(app.MainFrame()->grab());
        state.PauseTiming();
        app.MainFrame()->Documents().CloseAll();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChartWithSixIndicatorPanes)->Unit(benchmark::kMillisecond);

void BM_CrosshairMove(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = QString::fromStdString(WriteHistory(folder.path(), "IBM"));
    crv::MemoryProfile profile;
    profile.WriteInt("price", "show data", 1);
    SilentPrompt prompt;
    CCorvaneApp app(profile, prompt, crv::CreateChartPane);
    app.InitInstance({}, [] { return true; });
    app.MainFrame()->resize(1280, 800);
    app.MainFrame()->Documents().OpenChart(path);
    Settle();
    auto* price = qobject_cast<CPriceView*>(app.MainFrame()->ActiveChartFrame()->Panes().front());
    CGraphWnd& graph = price->GraphWindow();
    const int y = graph.height() / 2;
    const int left = graph.width() / 4;
    const int right = graph.width() * 3 / 4;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(left, y), graph.mapToGlobal(QPointF(left, y)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&graph, &press);
    int x = left;
    for (auto _ : state) {
        x = x >= right ? left : x + 3;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), graph.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&graph, &move);
        // The strip between the old and the new marker is painted now.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CrosshairMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable is read here, so it has to be set earlier; a value already in the
    // environment is kept.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
