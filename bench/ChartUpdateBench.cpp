#include "SilentPrompt.h"
#include "graph/Graph.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "views/MacdHistPane.h"
#include "views/MacdPane.h"
#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/RsiPane.h"
#include "views/SlowStochasticPane.h"
#include "views/StochasticPane.h"
#include "views/VolumePane.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A wandering history of `days` records, newest first, with every column.
void FillHistory(CStockData& data, int days)
{
    double price = 100.0;
    for (int i = 0; i < days; ++i) {
        // The first term runs from -1.11 to 1.11 and cancels out over seven records; the 1.1 at
        // every eleventh record makes the price drift. Record 0 moves by -1.11 + 1.1, from 100 to
        // 99.99.
        price += (i % 7 - 3) * 0.37 + (i % 11 == 0 ? 1.1 : 0);
        if (price < 5)
            price = 50;
        CStockRecord record;
        // Month and day cycle on their own, 21 records to a month and 28 to a round of days. No
        // day exceeds 28, so every date exists in its month.
        record.m_month = 12 - (i / 21) % 12;
        record.m_day = 28 - i % 28;
        record.m_year = 5;
        record.m_open = price;
        record.m_high = price + 1.25;
        record.m_low = price - 1.5;
        record.m_close = price + 0.5;
        record.m_volume = 1000000 + i * 37;
        data.m_records.push_back(record);
    }
    // The records are pushed directly and not parsed, so the column flags have to be set by hand.
    data.m_hasDate = data.m_hasOpen = data.m_hasHigh = data.m_hasLow = data.m_hasClose = data.m_hasVolume = 1;
    data.m_symbol = "BENCH";
}

// The compare symbol's file, in a folder of its own.
std::string WriteCompareFile(int days)
{
    const auto folder = std::filesystem::temp_directory_path() / "crv-bench-compare";
    std::filesystem::create_directories(folder);
    // The file is truncated on opening, so a short history leaves nothing behind of a longer one
    // written earlier.
    std::FILE* file = std::fopen((folder / "CMP.stk").string().c_str(), "wb");
    std::fputs("Date,Open,High,Low,Close,Volume\n", file);
    for (int i = 0; i < days; ++i)
        std::fprintf(file, "%d-Mar-05,10,11,9,%.2f,1000\n", 28 - i % 28, 50 + (i % 13) * 0.5);
    std::fclose(file);
    return folder.string();
}

// One chart: the price pane with every overlay and the six indicator panes, each
// pane computing over the whole history and rebuilding its graph. With `compare`
// the price pane also reads the compare symbol's file, as a chart does on every update.
void UpdateChart(benchmark::State& state, bool compare)
{
    const int records = static_cast<int>(state.range(0));
    CChartSettings settings;
    CNwDoc doc(settings);
    FillHistory(doc.m_stockData, records);
    doc.m_daysShown = 504;
    doc.m_priceType = crv::kPriceCandlestick;
    doc.m_showSma = doc.m_showEma = doc.m_showBollinger = doc.m_avgVolume = 1;
    doc.m_showCompare = compare ? 1 : 0;
    settings.m_compareTicker = "CMP";
    const std::string compareFolder = WriteCompareFile(records);

    SilentPrompt prompt(crv::PromptAnswer::Yes);
    std::vector<std::unique_ptr<crv::Graph>> graphs;
    std::vector<std::unique_ptr<crv::ChartPane>> panes;
    auto graph = [&]() -> crv::Graph& {
        graphs.push_back(std::make_unique<crv::Graph>());
        graphs.back()->Resize(1600, -300);
        return *graphs.back();
    };
    auto price = std::make_unique<crv::PricePane>(graph(), doc.m_stockData, doc, settings, prompt);
    price->SetCompareFolder(compareFolder);
    panes.push_back(std::move(price));
    panes.push_back(std::make_unique<crv::MacdPane>(graph(), doc.m_stockData, doc, settings));
    panes.push_back(std::make_unique<crv::MacdHistPane>(graph(), doc.m_stockData, doc, settings));
    panes.push_back(std::make_unique<crv::MomentumPane>(graph(), doc.m_stockData, doc, settings));
    panes.push_back(std::make_unique<crv::RsiPane>(graph(), doc.m_stockData, doc, settings));
    panes.push_back(std::make_unique<crv::SlowStochasticPane>(graph(), doc.m_stockData, doc, settings));
    panes.push_back(std::make_unique<crv::VolumePane>(graph(), doc.m_stockData, doc, settings));

    for (auto _ : state) {
        for (auto& pane : panes)
            pane->OnUpdate();
        benchmark::DoNotOptimize(graphs.front()->Line(0).Size());
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void UpdateChartWithCompare(benchmark::State& state)
{
    UpdateChart(state, true);
}
// 504 records are just the days shown; 12600 is 25 times as many, which brings out the cost of the
// history outside the window.
BENCHMARK(UpdateChartWithCompare)->Arg(504)->Arg(12600)->Unit(benchmark::kMicrosecond);

void UpdateChartWithoutCompare(benchmark::State& state)
{
    UpdateChart(state, false);
}
BENCHMARK(UpdateChartWithoutCompare)->Arg(504)->Arg(12600)->Unit(benchmark::kMicrosecond);

} // namespace
