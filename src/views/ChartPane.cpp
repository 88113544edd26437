#include "views/ChartPane.h"

#include "graph/ChartLook.h"
#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "pricehistory/StockRecord.h"
#include "resources/StringTable.h"
#include "settings/ChartSettings.h"
#include "views/BarPeriod.h"
#include "views/ChartDisplay.h"
#include "views/DateLabels.h"
#include "views/Truncate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace crv {

ChartPane::ChartPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                     const CChartSettings& settings)
    : m_graph(graph), m_source(history), m_display(display), m_settings(settings)
{
}

const CStockData& ChartPane::ShownHistory() const
{
    return m_display.BarsOf(m_source).Shown();
}

const CStockData& ChartPane::AllBars() const
{
    return m_display.BarsOf(m_source).Bars();
}

const std::vector<float>& ChartPane::AllCloses() const
{
    return m_display.BarsOf(m_source).Closes();
}

int ChartPane::RecordCount() const
{
    // Without cutting the history: only the shown bars' values are copied.
    const ChartBars& bars = m_display.BarsOf(m_source);
    return static_cast<int>(bars.Bars().m_records.size()) - bars.NewerBars();
}

int ChartPane::ShownCount() const
{
    return m_display.BarsOf(m_source).ShownCount();
}

const CStockRecord* ChartPane::RecordAt(int position) const
{
    const int v = std::min(ShownCount(), m_graph.GetPositionCount());
    if (position < 0 || position >= v)
        return nullptr;
    return &ShownHistory().m_records[static_cast<std::size_t>(v - 1 - position)];
}

std::vector<LegendPiece> ChartPane::Legend(int position) const
{
    const CStockRecord* record = RecordAt(position);
    if (record == nullptr)
        return {};
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", FullYear(record->m_year), record->m_month, record->m_day);
    return MakeLegend(date, LegendValues(position));
}

void ChartPane::AddLegendValue(std::vector<LegendValue>& values, int position, std::string name, int series, int line,
                               LegendFormat format, bool colored) const
{
    if (m_filledSeries.count(series) == 0 || !m_graph.IsLineShown(line) || position < m_graph.GetFirstPosition(series))
        return;
    values.push_back({std::move(name), m_graph.GetValue(series, position), colored ? line : -1, format});
}

void ChartPane::StoreVisible(int series, const std::vector<float>& values)
{
    const int n = RecordCount();
    const int v = ShownCount();
    if (static_cast<int>(values.size()) < n)
        return;
    MarkFilled(series);
    m_graph.SetValues(series, values.data() + (n - v), v);
}

namespace {

// Decimal label steps in ten-thousandths, smallest first: prices are quoted to four
// decimal places, so a finer step would only show the noise of float arithmetic.
constexpr std::int64_t kDecimalSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
constexpr double kStepUnit = 10000.0;
// At most this many steps on a decimal axis, so its labels stay readable in a short pane.
constexpr std::int64_t kMostDecimalSteps = 5;

} // namespace

void ChartPane::ScaleAroundZero(std::initializer_list<int> series)
{
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    double low = 0;
    double high = 0;
    const int v = ShownCount();
    for (int s : series) {
        for (int p = 0; p < v; ++p) {
            const float value = m_graph.GetValue(s, p);
            const std::int64_t t = TruncateTowardZero(value);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
            low = std::min(low, static_cast<double>(value));
            high = std::max(high, static_cast<double>(value));
        }
    }
    m_graph.ValueAxis().ClearLabels();
    m_graph.DateAxis().ClearLabels();
    // Values that span less than one unit (the indicators of a cheap stock) would
    // be a flat line on the whole-unit axis: they get a decimal axis of their own.
    // A span below the finest step is float noise (a flat price) and stays flat.
    const double range = high - low;
    if (range >= static_cast<double>(kDecimalSteps[0]) / kStepUnit && range < 1) {
        ScaleDecimal(low, high);
        m_graph.Rebuild();
        return;
    }
    m_graph.ValueAxis().SetMax(static_cast<double>(hi + 1));
    m_graph.ValueAxis().SetMin(static_cast<double>(lo - 1));
    // The label's distance is counted from the axis minimum lo - 1.
    m_graph.ValueAxis().AddLabel(static_cast<float>(1 - lo), "0");
    m_graph.Rebuild();
}

void ChartPane::ScaleDecimal(double low, double high)
{
    // The smallest step that spans low .. high in few steps, with the axis ends
    // strictly outside the values as on the whole-unit axis.
    std::int64_t step = kDecimalSteps[std::size(kDecimalSteps) - 1];
    std::int64_t first = 0;
    std::int64_t last = 0;
    for (std::int64_t candidate : kDecimalSteps) {
        step = candidate;
        first = static_cast<std::int64_t>(std::ceil(low * kStepUnit / static_cast<double>(step))) - 1;
        last = static_cast<std::int64_t>(std::floor(high * kStepUnit / static_cast<double>(step))) + 1;
        if (last - first <= kMostDecimalSteps)
            break;
    }
    const auto valueOf = [step](std::int64_t k) { return static_cast<double>(k * step) / kStepUnit; };
    const int decimals = step < 10 ? 4 : step < 100 ? 3 : step < 1000 ? 2 : 1;
    CGraphAxis& axis = m_graph.ValueAxis();
    axis.SetMax(valueOf(last));
    axis.SetMin(valueOf(first));
    // Outwards from zero: where labels crowd, the ones nearest zero stay.
    const auto add = [&](std::int64_t k) {
        char text[32];
        if (k == 0)
            std::snprintf(text, sizeof text, "0");
        else
            std::snprintf(text, sizeof text, "%.*f", decimals, valueOf(k));
        axis.AddLabel(static_cast<float>(valueOf(k) - valueOf(first)), text);
    };
    for (std::int64_t k = 0; k <= last; ++k)
        add(k);
    for (std::int64_t k = -1; k >= first; --k)
        add(k);
}

void ChartPane::ScaleFixedPercent(std::initializer_list<int> labels, bool emptyTopLabel)
{
    m_graph.ValueAxis().ClearLabels();
    m_graph.DateAxis().ClearLabels();
    m_graph.ValueAxis().SetMax(100);
    m_graph.ValueAxis().SetMin(0);
    for (int value : labels)
        m_graph.ValueAxis().AddLabel(static_cast<float>(value), std::to_string(value));
    // Draws the grid line along the top of the plot without a number.
    if (emptyTopLabel)
        m_graph.ValueAxis().AddLabel(100, "");
}

void ChartPane::AddMonthLabels()
{
    const CStockData& data = ShownHistory();
    const int v = ShownCount();
    if (v == 0)
        return;
    if (LabelsByYear(data, v)) {
        AddYearLabels();
        return;
    }
    int previous = data.GetMonth(static_cast<std::size_t>(v - 1));
    for (int i = 1; i <= v; ++i) {
        const auto r = static_cast<std::size_t>(v - i);
        const int month = data.GetMonth(r);
        if (month != previous) {
            m_graph.AddDateLabel(i, MonthLabelText(month, data.m_records[r].m_year, m_display.m_januaryShowsYear != 0));
            previous = month;
        }
    }
}

void ChartPane::AddYearLabels()
{
    for (const DateLabel& label : m_display.BarsOf(m_source).ShownYearLabels())
        m_graph.AddDateLabel(label.m_position, label.m_text);
}

void ChartPane::ShowEmptyPlot()
{
    // Rebuild clears every line before it builds; bar mode with no bar series and
    // every overlay hidden builds nothing, which leaves the lines empty.
    const int mode = m_graph.GetMode();
    const int barSeries = m_graph.GetBarSeriesCount();
    std::array<bool, crv::Graph::kLineCount> shown{};
    for (int line = 0; line < crv::Graph::kLineCount; ++line) {
        shown[static_cast<std::size_t>(line)] = m_graph.IsLineShown(line);
        m_graph.ShowLine(line, false);
    }
    m_graph.ValueAxis().ClearLabels();
    m_graph.DateAxis().ClearLabels();
    m_graph.SetMode(crv::Graph::kModeBars);
    m_graph.SetBarSeriesCount(0);
    m_graph.ValueAxis().SetMax(1);
    m_graph.ValueAxis().SetMin(0);
    m_graph.Rebuild();
    m_graph.SetMode(mode);
    m_graph.SetBarSeriesCount(barSeries);
    for (int line = 0; line < crv::Graph::kLineCount; ++line)
        m_graph.ShowLine(line, shown[static_cast<std::size_t>(line)]);
    // An unscaled value axis: later rebuilds (a resize) keep the empty drawing.
    m_graph.ValueAxis().SetMax(0);
}

void ChartPane::RunIndicatorUpdate(int titleId)
{
    if (RecordCount() == 0)
        return;
    BeginUpdate();
    const CChartSettings settings = m_settings.Clamped();
    ApplyLook(settings);
    m_graph.SetDataReady(false);
    m_graph.SetTitle(LoadResourceString(titleId));
    m_graph.SetPositionCount(ShownCount());
    if (!Compute(settings))
        ShowEmptyPlot();
    AddMonthLabels();
    SetColors(settings);
    m_graph.SetDataReady(true);
}

void ChartPane::ApplyLook(const CChartSettings& settings)
{
    m_graph.SetLook(ChartLook::Make(settings.m_darkPalette != 0, settings.m_modernLook != 0));
}

void ChartPane::ConfigureIndicatorGraph(int mode, int seriesCount)
{
    m_graph.SetMode(mode);
    m_graph.SetSeriesCount(seriesCount);
    m_graph.SetTopMargin(20);
    m_graph.SetBottomMargin(30);
    m_graph.SetTitlePos(80, -1);
}

void ChartPane::PrintPane(Canvas& printer, int& y, const Canvas& screen)
{
    m_graph.SetTopMargin(y);
    m_graph.SetLeftMargin(150);
    m_graph.SetRightMargin(50);
    // The area starts at the page top, so the plot fills the band y .. y + 100.
    m_graph.Layout(800, -(y + 100));
    m_graph.PlaceTitle(printer, 152, -(y + 1));
    m_graph.Draw(printer);
    y += 100;
    m_graph.SetTopMargin(20);
    m_graph.SetLeftMargin(80);
    m_graph.SetRightMargin(20);
    m_graph.PlaceTitle(screen, 80, -1);
    m_graph.Relayout();
}

void PrintChart(const std::vector<ChartPane*>& panes, Canvas& printer, const Canvas& screen)
{
    int y = 300;
    for (ChartPane* pane : panes) {
        // Paper is white whatever the window's palette: the page takes the print look
        // for as long as it is drawn.
        const ChartLook screenLook = pane->Graph().Look();
        pane->Graph().SetLook(screenLook.ForPrint());
        pane->PrintPane(printer, y, screen);
        pane->Graph().SetLook(screenLook);
    }
}

} // namespace crv
