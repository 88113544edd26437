#include "tool/IndicatorsCommand.h"

#include "graph/Graph.h"
#include "settings/ChartSettings.h"
#include "shell/NwDoc.h"
#include "tool/ConsolePrompt.h"
#include "tool/SettingsOverride.h"
#include "views/MacdHistPane.h"
#include "views/MacdPane.h"
#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/RsiPane.h"
#include "views/SlowStochasticPane.h"
#include "views/StochasticPane.h"
#include "views/VolumePane.h"

#include <cstring>
#include <memory>

namespace crv {

namespace {

// The line that draws a series in the graph's current mode, and whether it is drawn.
bool IsSeriesShown(const Graph& graph, int series)
{
    if (graph.GetMode() == Graph::kModeBars) {
        if (series < graph.GetBarSeriesCount())
            return true;
        return series >= 2 && graph.IsLineShown(series);
    }
    if (series < 4)
        return true;
    return graph.IsLineShown(series - 3);
}

void PrintPane(const char* name, const ChartPane& pane, const Graph& graph, std::FILE* out)
{
    std::fprintf(out, "pane %s\n", name);
    std::fprintf(out, "title %s\n", graph.Title().m_text.c_str());
    const CGraphAxis& values = graph.ValueAxis();
    std::fprintf(out, "axis %.9g %.9g\n", static_cast<double>(values.GetMin()), static_cast<double>(values.GetMax()));
    for (std::size_t i = 0; i < values.TickCount(); ++i)
        std::fprintf(out, "label %.9g %s\n", static_cast<double>(values.Tick(i).m_distance),
                     values.Tick(i).m_label.m_text.c_str());
    const CGraphAxis& dates = graph.DateAxis();
    for (std::size_t i = 0; i < dates.TickCount(); ++i)
        std::fprintf(out, "datelabel %.9g %s\n", static_cast<double>(dates.Tick(i).m_distance),
                     dates.Tick(i).m_label.m_text.c_str());
    for (int series : pane.FilledSeries()) {
        std::fprintf(out, "series %d first %d shown %d values", series, graph.GetFirstPosition(series),
                     IsSeriesShown(graph, series) ? 1 : 0);
        for (int p = 0; p < graph.GetPositionCount(); ++p)
            std::fprintf(out, " %.9g", static_cast<double>(graph.GetValue(series, p)));
        std::fputc('\n', out);
    }
}

} // namespace

// Assignments after --set are only collected here; RunIndicators finds out whether the key and the
// value are valid.
std::string ParseIndicatorsArguments(int argc, char* argv[], IndicatorsOptions& options)
{
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--set") == 0) {
            if (i + 1 >= argc)
                return "--set takes KEY=VALUE";
            options.settings.push_back(argv[++i]);
        } else if (std::string problem = TakeChartArgument(argc, argv, i, options); !problem.empty()) {
            return problem;
        }
    }
    // Checked after the loop, because the arguments may come in any order.
    return CheckChartArguments(options);
}

int RunIndicators(const IndicatorsOptions& options, std::FILE* out, std::FILE* err)
{
    CChartSettings settings;
    for (const std::string& assignment : options.settings) {
        const std::string problem = ApplySettingsOverride(settings, assignment);
        if (!problem.empty()) {
            std::fprintf(err, "crvtool: %s\n", problem.c_str());
            return 2;
        }
    }
    if (!options.compare.empty())
        settings.m_compareTicker = options.compare;

    CNwDoc doc(settings);
    if (!OpenChartDocument(doc, options, err))
        return 1;
    doc.m_showSma = doc.m_showEma = doc.m_showBollinger = 1;
    doc.m_avgVolume = 1;

    ConsolePrompt prompt(err, options.staleCompare);
    struct Pane {
        const char* name;
        std::unique_ptr<Graph> graph;
        std::unique_ptr<ChartPane> pane;
    };
    std::vector<Pane> panes;
    auto add = [&](const char* name, auto make) {
        auto graph = std::make_unique<Graph>();
        auto pane = make(*graph);
        panes.push_back({name, std::move(graph), std::move(pane)});
    };
    add("price", [&](Graph& g) { return std::make_unique<PricePane>(g, doc.m_stockData, doc, settings, prompt); });
    add("macd", [&](Graph& g) { return std::make_unique<MacdPane>(g, doc.m_stockData, doc, settings); });
    add("macdhist", [&](Graph& g) { return std::make_unique<MacdHistPane>(g, doc.m_stockData, doc, settings); });
    add("momentum", [&](Graph& g) { return std::make_unique<MomentumPane>(g, doc.m_stockData, doc, settings); });
    add("rsi", [&](Graph& g) { return std::make_unique<RsiPane>(g, doc.m_stockData, doc, settings); });
    add("stochastic", [&](Graph& g) { return std::make_unique<StochasticPane>(g, doc.m_stockData, doc, settings); });
    add("slowstochastic",
        [&](Graph& g) { return std::make_unique<SlowStochasticPane>(g, doc.m_stockData, doc, settings); });
    add("volume", [&](Graph& g) { return std::make_unique<VolumePane>(g, doc.m_stockData, doc, settings); });
    for (Pane& pane : panes) {
        pane.pane->OnUpdate();
        PrintPane(pane.name, *pane.pane, *pane.graph, out);
    }
    ReportDeclinedCompare(options, prompt, err);
    return 0;
}

} // namespace crv
