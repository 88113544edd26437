// A refresh of the watch lists against the quote-service simulator on loopback, on Qt's
// offscreen platform: 500 symbols in six lists, fetched in several requests by the
// quote worker, taken into the lists and shown in the grid, repaint included.
#include "QuietHost.h"
#include "QuoteServerProcess.h"
#include "SilentPrompt.h"
#include "download/DownloadBatch.h"
#include "download/DownloadHost.h"
#include "download/MessageQueue.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "watch/MSFlexGrid.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

namespace {

constexpr int kSymbols = 500;

// Six lists of at most 99 items: 500 distinct symbols, the first list shown.
void WriteLists(const std::string& path)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    for (int i = 0; i < kSymbols; ++i) {
        if (i % 99 == 0) {
            lists.push_back(std::make_unique<CWatchList>());
            lists.back()->m_name = "List " + std::to_string(lists.size());
        }
        auto item = std::make_unique<CWatchItem>();
        item->m_symbol = "S" + std::to_string(1000 + i);
        lists.back()->m_items.push_back(std::move(item));
    }
    std::ofstream(path, std::ios::binary) << crv::WriteWatchListFile(lists, 1);
}

struct Fixture {
    QTemporaryDir dir;
    crv::MemoryProfile profile;
    SilentPrompt prompt;
    CChartSettings settings;
    std::unique_ptr<CWatchDlg> dlg;

    Fixture()
    {
        WriteLists(dir.filePath(QStringLiteral("list.wch")).toStdString());
        profile.WriteString("Init", "watch", "List 1");
        dlg = std::make_unique<CWatchDlg>(profile, prompt, settings,
                                          CWatchDlg::Files{dir.filePath(QStringLiteral("list.wch")).toStdString(),
                                                           dir.filePath(QStringLiteral("quotes.csv")).toStdString()});
        dlg->resize(500, 900);
        dlg->show();
        QCoreApplication::processEvents();
    }
};

// The whole refresh as the user waits for it: the download in parts on the worker,
// then the quotes taken into every list and the grid refilled and painted.
void BM_WatchRefreshFiveHundredSymbols(benchmark::State& state)
{
    QuoteServerProcess simulator;
    if (!simulator.Running()) {
        state.SkipWithError("crv-quoted did not start");
        return;
    }
    Fixture fixture;
    QuietHost host;
    crv::MessageQueue queue;
    crv::DownloadSettings settings;
    settings.service = crv::QuoteService(simulator.BaseUrl());
    settings.folder = fixture.dir.path().toStdString();
    {
        crv::DownloadBatch batch(settings, host, queue, fixture.prompt);
        const auto dispatch = [&batch](const crv::WindowMessage& message) { batch.Dispatch(message); };
        for (auto _ : state) {
            std::vector<std::string> symbols;
            fixture.dlg->CollectSymbols(symbols);
            batch.StartWatchDownload(symbols, crv::QuoteServer::Basic, crv::WatchDownloadKind::Timed);
            while (batch.RunningWorkers() > 0 || batch.WatchDownloadsRunning() > 0)
                queue.DispatchOne(dispatch, std::chrono::milliseconds(1));
            fixture.dlg->UpdateQuotes();
            fixture.dlg->Grid()->repaint();
        }
        queue.Close();
    }
    if (fixture.dlg->Grid()->GetTextMatrix(1, 1).isEmpty() || fixture.dlg->Grid()->GetTextMatrix(1, 1) == "N/A")
        state.SkipWithError("the grid shows no quotes");
    state.counters["symbols"] = kSymbols;
    state.counters["requests"] = static_cast<double>(simulator.Requests().size()) /
                                 static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_WatchRefreshFiveHundredSymbols)->Unit(benchmark::kMillisecond)->UseRealTime();

// What of it blocks the user-interface thread: taking a 500-line quote file into the
// lists and refilling and painting the grid.
void BM_WatchTakeQuotesAndRepaint(benchmark::State& state)
{
    Fixture fixture;
    std::string quotes = "\r\n";
    for (int i = 0; i < kSymbols; ++i)
        quotes += "\r\n\"S" + std::to_string(1000 + i) + "\",80.10,-0.20,80.30,,80.90,79.80,,,,,900";
    std::ofstream(fixture.dir.filePath(QStringLiteral("quotes.csv")).toStdString(), std::ios::binary) << quotes;
    for (auto _ : state) {
        fixture.dlg->UpdateQuotes();
        fixture.dlg->Grid()->repaint();
    }
    state.counters["symbols"] = kSymbols;
}
BENCHMARK(BM_WatchTakeQuotesAndRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
