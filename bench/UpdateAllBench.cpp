#include "QuietHost.h"
#include "QuoteServerProcess.h"
#include "SilentPrompt.h"
#include "download/DownloadBatch.h"
#include "download/DownloadHost.h"
#include "download/MessageQueue.h"
#include "platform/Prompt.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Update All of 100 cached symbols against the simulator, one symbol after the other.
void BM_UpdateAllHundredSymbols(benchmark::State& state)
{
    QuoteServerProcess simulator;
    if (!simulator.Running()) {
        state.SkipWithError("crv-quoted did not start");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("crv-bench-update-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (int i = 0; i < 100; ++i)
        std::ofstream(folder / ("S" + std::to_string(1000 + i) + ".stk"))
            << "Date,Open,High,Low,Close,Volume,Adj. Close*\n";

    QuietHost host;
    SilentPrompt prompt;
    crv::MessageQueue queue;
    crv::DownloadSettings settings;
    settings.service = crv::QuoteService(simulator.BaseUrl());
    settings.folder = folder.string();
    {
        crv::DownloadBatch batch(settings, host, queue, prompt);
        const auto dispatch = [&batch](const crv::WindowMessage& message) { batch.Dispatch(message); };
        for (auto _ : state) {
            batch.UpdateAll();
            while (batch.ProgressDialogOpen() || batch.RunningWorkers() > 0)
                queue.DispatchOne(dispatch, std::chrono::milliseconds(50));
        }
        queue.Close();
    }
    fs::remove_all(folder);
    state.counters["symbols"] = 100;
}
BENCHMARK(BM_UpdateAllHundredSymbols)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
