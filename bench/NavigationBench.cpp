#include "SilentPrompt.h"

#include "graph/Graph.h"
#include "graph/QPainterCanvas.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "views/BarPeriod.h"
#include "views/ChartBars.h"
#include "views/ChartWindow.h"
#include "views/MacdHistPane.h"
#include "views/MacdPane.h"
#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/RsiPane.h"
#include "views/SlowStochasticPane.h"
#include "views/StochasticPane.h"
#include "views/VolumePane.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kDpi = 96;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The price pane takes the top 40 % of the window, the six indicator panes share the rest.
constexpr int kPriceHeight = 432;
constexpr int kIndicatorHeight = (kHeight - kPriceHeight) / 6;

// Fifty years of weekdays, newest first, wandering prices with every column.
void FillHistory(CStockData& data, int days)
{
    using namespace std::chrono;
    sys_days date = sys_days(1976y / January / 5d);
    std::vector<CStockRecord> oldestFirst;
    double price = 20.0;
    for (int i = 0; i < days; ++i) {
        while (weekday(date) == Saturday || weekday(date) == Sunday)
            date += std::chrono::days{1};
        const year_month_day ymd(date);
        price += (i % 7 - 3) * 0.11 + (i % 11 == 0 ? 0.35 : 0);
        if (price < 5)
            price = 40;
        CStockRecord record;
        record.m_year = static_cast<int>(ymd.year()) % 100;
        record.m_month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        record.m_day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        record.m_open = price;
        record.m_high = price + 1.25;
        record.m_low = price - 1.5;
        record.m_close = price + 0.5;
        record.m_volume = 1000000 + i * 37;
        oldestFirst.push_back(record);
        date += std::chrono::days{1};
    }
    data.m_records.assign(oldestFirst.rbegin(), oldestFirst.rend());
    data.m_hasDate = data.m_hasOpen = data.m_hasHigh = data.m_hasLow = data.m_hasClose = data.m_hasVolume = 1;
    data.m_loaded = data.m_hasVolumeData = 1;
    data.m_symbol = "BENCH";
}

// One step of navigation on a 12,600-day chart: the window moves by one bar, every
// pane (price with every overlay, six indicator panes) recomputes for it and rebuilds
// its graph, and the chart is painted at 1920 x 1080.
void NavigationStep(benchmark::State& state, crv::BarPeriod period, bool paint = true)
{
    const int windowBars = static_cast<int>(state.range(0));
    CChartSettings settings;
    CNwDoc doc(settings);
    FillHistory(doc.m_stockData, 12600);
    doc.m_priceType = crv::kPriceCandlestick;
    doc.m_showSma = doc.m_showEma = doc.m_showBollinger = doc.m_avgVolume = 1;
    doc.SetPeriod(period);

    SilentPrompt prompt(crv::PromptAnswer::Yes);
    std::vector<std::unique_ptr<crv::Graph>> graphs;
    std::vector<std::unique_ptr<crv::ChartPane>> panes;
    auto graph = [&](int height) -> crv::Graph& {
        graphs.push_back(std::make_unique<crv::Graph>());
        // Pixels at 96 dpi in 0.01 inch.
        graphs.back()->Resize(kWidth * 100 / 96, -height * 100 / 96);
        return *graphs.back();
    };
    const CStockData& history = doc.m_stockData;
    panes.push_back(std::make_unique<crv::PricePane>(graph(kPriceHeight), history, doc, settings, prompt));
    panes.push_back(std::make_unique<crv::MacdPane>(graph(kIndicatorHeight), history, doc, settings));
    panes.push_back(std::make_unique<crv::MacdHistPane>(graph(kIndicatorHeight), history, doc, settings));
    panes.push_back(std::make_unique<crv::MomentumPane>(graph(kIndicatorHeight), history, doc, settings));
    panes.push_back(std::make_unique<crv::RsiPane>(graph(kIndicatorHeight), history, doc, settings));
    panes.push_back(std::make_unique<crv::SlowStochasticPane>(graph(kIndicatorHeight), history, doc, settings));
    panes.push_back(std::make_unique<crv::VolumePane>(graph(kIndicatorHeight), history, doc, settings));

    const int barCount = static_cast<int>(doc.Bars().Dates().size());
    crv::BarRange range = crv::NewestRange(windowBars, barCount);
    range = crv::PanRange(range, -barCount / 2, barCount);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    int step = 1;
    for (auto _ : state) {
        // Back and forth by one bar, in the middle of the history.
        range = crv::PanRange(range, step, barCount);
        step = -step;
        doc.SetRange(range);
        for (auto& pane : panes)
            pane->OnUpdate();
        if (!paint) {
            benchmark::DoNotOptimize(graphs.front()->Line(0).Size());
            continue;
        }
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        int top = 0;
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            painter.save();
            painter.translate(0, top);
            crv::QPainterCanvas canvas(painter, kDpi, kDpi);
            graphs[i]->Draw(canvas);
            canvas.Flush();
            painter.restore();
            top += i == 0 ? kPriceHeight : kIndicatorHeight;
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bars"] = range.Count();
}

void BM_NavigateDaily(benchmark::State& state)
{
    NavigationStep(state, crv::BarPeriod::Daily);
}
BENCHMARK(BM_NavigateDaily)->Arg(252)->Arg(1260)->Arg(12600)->Unit(benchmark::kMillisecond);

void BM_NavigateWeekly(benchmark::State& state)
{
    NavigationStep(state, crv::BarPeriod::Weekly);
}
BENCHMARK(BM_NavigateWeekly)->Arg(52)->Arg(520)->Arg(2600)->Unit(benchmark::kMillisecond);

// The same step without the painting: what the panes and the graphs' rebuilds cost.
void BM_NavigateDailyWithoutPainting(benchmark::State& state)
{
    NavigationStep(state, crv::BarPeriod::Daily, false);
}
BENCHMARK(BM_NavigateDailyWithoutPainting)->Arg(252)->Arg(12600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
