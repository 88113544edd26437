// The profile values read back, any of them missing, a number or a text of any
// value: the chart settings (and the other profile readers) load, and every pane of a
// chart computes and draws its update with them.
#include "FuzzSupport.h"

#include "download/QuoteService.h"
#include "export/ExportChoices.h"
#include "graph/Canvas.h"
#include "graph/Graph.h"
#include "platform/Prompt.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "settings/QuoteServiceAddresses.h"
#include "shell/ChartReopening.h"
#include "shell/NwDoc.h"
#include "shell/RecentFileList.h"
#include "shell/WindowPlacement.h"
#include "views/MacdHistPane.h"
#include "views/MacdPane.h"
#include "views/MomentumPane.h"
#include "views/PricePane.h"
#include "views/RsiPane.h"
#include "views/SlowStochasticPane.h"
#include "views/StochasticPane.h"
#include "views/VolumePane.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using crv::fuzz::Require;

namespace {

// Learns the keys the program stores by letting every writer write its defaults.
class KeyRecorder : public crv::Profile {
public:
    int GetInt(const std::string&, const std::string&, int defaultValue) const override { return defaultValue; }
    std::string GetString(const std::string&, const std::string&, const std::string& defaultValue) const override
    {
        return defaultValue;
    }
    bool WriteInt(const std::string& section, const std::string& key, int) override
    {
        keys.emplace(section, key);
        return true;
    }
    bool WriteString(const std::string& section, const std::string& key, const std::string&) override
    {
        keys.emplace(section, key);
        return true;
    }
    bool DeleteKey(const std::string&, const std::string&) override { return true; }
    std::set<std::pair<std::string, std::string>> keys;
};

const std::set<std::pair<std::string, std::string>>& StoredKeys()
{
    static const auto keys = [] {
        KeyRecorder recorder;
        CChartSettings().SaveSettings(recorder);
        crv::QuoteServiceAddresses().Save(recorder);
        crv::ExportChoices choices;
        choices.m_fields = {0, 1, 2};
        choices.Save(recorder);
        WritePlacement(recorder, crv::kWindowSizeSection, {});
        crv::ChartReopening reopening;
        reopening.m_closingForExit = 1;
        reopening.RecordChart(recorder, "ibm.stk", {});
        reopening.RecordChart(recorder, "msft.stk", {});
        reopening.WriteTotal(recorder);
        crv::RecentFileList recent;
        recent.Add("ibm.stk");
        recent.Save(recorder);
        return recorder.keys;
    }();
    return keys;
}

// Answers every message box with the answer of its button set that goes on.
class QuietPrompt : public crv::Prompt {
public:
    crv::PromptAnswer ShowMessage(const std::string&, crv::PromptButtons buttons, crv::PromptIcon) override
    {
        return buttons == crv::PromptButtons::YesNo ? crv::PromptAnswer::Yes : crv::PromptAnswer::Ok;
    }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }
};

// Draws nothing; checks that every coordinate reached the canvas.
class NullCanvas : public crv::Canvas {
public:
    // The drawing calls are empty: what is exercised is the graph's own work in arriving at them.
    void Line(int, int, int, int) override {}
    void Text(const std::string&, int, int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    crv::TextExtent MeasureText(const std::string& text) const override
    {
        // Eight units per byte and a fixed height, so that layout does not depend on installed
        // fonts: "FUZZ" measures 32 by 12.
        return {static_cast<int>(text.size()) * 8, 12};
    }
};

// How many days the chart holds. Most settings show on a short chart, and each day is
// work for every pane: 31 in 32 first bytes give 0 to 61 days, the others 96 to 768 in
// steps of 96, enough for the longest periods (255, and MACD's three together). The
// periods are fuzzed too, so a long chart still meets each period from both sides.
int DaysOf(std::uint8_t byte)
{
    return byte < 248 ? byte / 4 : (byte - 247) * 96;
}

// The history of a chart of n trading days, newest first, with prices that rise, fall
// and jump, with or without highs and lows; made once for each kind.
const CStockData& HistoryOf(int n, bool highLow)
{
    static std::map<std::pair<int, bool>, CStockData> made;
    const auto [it, added] = made.try_emplace({n, highLow});
    CStockData& data = it->second;
    if (!added)
        return data;
    std::vector<CStockRecord>& records = data.m_records;
    for (int i = 0; i < n; ++i) {
        CStockRecord record;
        record.m_month = (n - i) / 21 % 12 + 1;
        record.m_day = (n - i) % 21 + 1;
        record.m_year = 5;
        record.m_close = 50 + 20 * std::sin(i * 0.13) + (i % 17 == 0 ? 9 : 0);
        record.m_high = record.m_close + 1 + i % 3;
        record.m_low = record.m_close - 1 - i % 2;
        record.m_open = record.m_close + (i % 5) - 2;
        record.m_volume = 1000 + (i * 7919) % 5000;
        record.m_adjClose = record.m_close;
        records.push_back(record);
    }
    data.m_hasDate = data.m_hasOpen = data.m_hasClose = data.m_hasVolume = data.m_hasAdjClose = 1;
    data.m_hasHigh = data.m_hasLow = highLow ? 1 : 0;
    data.m_hasVolumeData = 1;
    data.m_symbol = "FUZZ";
    return data;
}

// The graph of a pane, as a fresh one laid out at 600 x 150 would be. Each pane code
// keeps its graph between inputs so that the graph's arrays keep their room: a fresh
// graph for every pane of every input spent much of the time allocating them again.
// The price pane keeps its graph under kIndicatorNone. The fresh graph holds as many
// series as the price pane, the most of any pane, so that copying it keeps every series'
// room too; no pane sees them, since each pane sets its own count and every series then
// starts from zeros.
crv::Graph& FreshGraph(int code)
{
    static const crv::Graph fresh = [] {
        crv::Graph graph;
        graph.Resize(600, -150);
        graph.SetSeriesCount(crv::PricePane::kSeriesCount);
        return graph;
    }();
    static std::map<int, crv::Graph> graphs;
    crv::Graph& graph = graphs[code];
    graph = fresh;
    return graph;
}

template <typename Pane>
void UpdateAndDraw(int code, const CStockData& history, const CNwDoc& doc, const CChartSettings& settings)
{
    crv::Graph& graph = FreshGraph(code);
    Pane pane(graph, history, doc, settings);
    pane.OnUpdate();
    NullCanvas canvas;
    graph.Draw(canvas);
}

// The compare symbol's history, parsed once from the lines its file would hold and
// dated now, so the pane asks whether to go on (and the prompt says yes).
std::shared_ptr<const CStockData> CompareHistory()
{
    static const std::shared_ptr<const CStockData> history = [] {
        auto data = std::make_shared<CStockData>();
        data->ParseHeader("Date,Open,High,Low,Close,Volume,Adj. Close*");
        for (const char* line :
             {"7-Mar-05,92.50,93.10,91.80,92.40,5120300,91.20", "4-Mar-05,91.00,92.75,90.90,0.01,4890100,0.01",
              "3-Mar-05,90.10,91.20,89.95,91.00,0,89.82"})
            data->ParseLine(line);
        data->m_symbol = "CMP";
        data->m_fileTime = std::time(nullptr);
        data->m_loaded = 1;
        return data;
    }();
    return history;
}

// The price pane, with the compare history served from memory for the compare line. The
// pane looks for the compare file in the process's empty folder, not in the folder the
// fuzzer runs in, whose files would change the path it asks for.
void UpdateAndDrawPrice(const CStockData& history, const CNwDoc& doc, const CChartSettings& settings)
{
    crv::Graph& graph = FreshGraph(crv::kIndicatorNone);
    QuietPrompt prompt;
    crv::PricePane pane(graph, history, doc, settings, prompt);
    pane.SetCompareFolder(crv::fuzz::Folder());
    pane.SetHistoryReader([](const std::string&) { return CompareHistory(); });
    pane.OnUpdate();
    NullCanvas canvas;
    graph.Draw(canvas);
}

// The pane of an indicator code, as the chart window's pane factory makes it.
void UpdateAndDrawIndicator(int code, const CStockData& history, const CNwDoc& doc, const CChartSettings& settings)
{
    switch (code) {
    case crv::kIndicatorNone:
        return;
    case crv::kIndicatorMacd:
        return UpdateAndDraw<crv::MacdPane>(code, history, doc, settings);
    case crv::kIndicatorMacdHistogram:
        return UpdateAndDraw<crv::MacdHistPane>(code, history, doc, settings);
    case crv::kIndicatorMomentum:
        return UpdateAndDraw<crv::MomentumPane>(code, history, doc, settings);
    case crv::kIndicatorRsi:
        return UpdateAndDraw<crv::RsiPane>(code, history, doc, settings);
    case crv::kIndicatorStochastic:
        return UpdateAndDraw<crv::StochasticPane>(code, history, doc, settings);
    case crv::kIndicatorSlowStochastic:
        return UpdateAndDraw<crv::SlowStochasticPane>(code, history, doc, settings);
    case crv::kIndicatorVolume:
        return UpdateAndDraw<crv::VolumePane>(code, history, doc, settings);
    }
    // The document keeps only the codes of a pane.
    Require(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    crv::fuzz::ByteStream bytes(data, size);
    const int days = DaysOf(bytes.TakeByte());
    const bool highLow = bytes.TakeByte() % 2 == 0;

    // Each key is missing, a number or a text; which one, and its value, come from the input.
    // Every key is written or deleted for each input, so the profile holds this input's
    // values alone; kept between inputs, it keeps the room of the keys it held.
    static crv::MemoryProfile profile;
    for (const auto& [section, key] : StoredKeys()) {
        switch (bytes.TakeByte() % 3) {
        case 0:
            profile.DeleteKey(section, key);
            break;
        case 1:
            profile.WriteInt(section, key, bytes.TakeInt());
            break;
        case 2:
            profile.WriteString(section, key, bytes.TakeString());
            break;
        }
    }

    CChartSettings settings;
    settings.LoadSettings(profile);
    settings.LoadQuoteServer(profile);
    const CChartSettings clamped = settings.Clamped();
    Require(clamped.Clamped() == clamped);

    crv::QuoteServiceAddresses urls;
    urls.Load(profile);
    crv::fuzz::Keep(static_cast<double>(crv::CheckServiceUrl(urls.m_history).size()));
    const crv::QuoteService service = crv::QuoteService::FromSettings(urls, clamped);
    crv::fuzz::Keep(static_cast<double>(service.HistoryUrl("IBM", {2005, 4, 4}).size()));
    crv::fuzz::Keep(static_cast<double>(service.QuotesUrl({"IBM", "MSFT"}, crv::QuoteServerOf(clamped)).size()));

    crv::ExportChoices choices;
    choices.Load(profile, crv::fuzz::Folder());
    crv::fuzz::Keep(choices.DaysCount() + static_cast<double>(choices.MultipleFileExtension().size()));
    crv::fuzz::Keep(choices.DelimiterChar());

    const crv::WindowPlacementRecord placement = ReadPlacement(profile, crv::kWindowSizeSection);
    crv::fuzz::Keep(placement.rect.Width() + placement.rect.Height());
    crv::fuzz::Keep(static_cast<int>(StartupShowFromFlags(placement.flags).show));

    crv::ChartReopening reopening;
    int opened = 0;
    reopening.ReopenCharts(
        profile, [](const std::string& path) { return !path.empty(); },
        [&](const std::string&, const crv::ChartRestore& restore) {
            Require(restore.number >= 1 && restore.number <= crv::ChartReopening::kMaxReopenedCharts);
            ++opened;
        });
    crv::fuzz::Keep(crv::ChartReopening::ReadSection(profile, 1).rect.Width());

    crv::RecentFileList recent;
    recent.Load(profile);
    Require(recent.Entries().size() <= static_cast<std::size_t>(recent.Size()));

    // A chart made with these settings: its price pane and each indicator pane it
    // shows update and draw, as its window would make them, over a history kept
    // between inputs (the panes only read it).
    CNwDoc doc(settings);
    const CStockData& history = HistoryOf(days, highLow);
    // The price pane and up to one pane per indicator slot.
    Require(doc.GetPaneCount() >= 1 && doc.GetPaneCount() <= crv::kIndicatorPaneCount + 1);
    UpdateAndDrawPrice(history, doc, settings);
    for (int code : doc.m_panes)
        UpdateAndDrawIndicator(code, history, doc, settings);
    return 0;
}
