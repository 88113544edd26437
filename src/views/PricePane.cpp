#include "views/PricePane.h"

#include "graph/Graph.h"
#include "platform/Prompt.h"
#include "platform/Text.h"
#include "pricehistory/HistoryFiles.h"
#include "pricehistory/StockData.h"
#include "pricehistory/StockRecord.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/Averages.h"
#include "views/BarPeriod.h"
#include "views/ChartDisplay.h"
#include "views/DateLabels.h"
#include "views/IndicatorSeries.h"
#include "views/Truncate.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace crv {

namespace {

// A compare symbol names a file in the data folder and nothing else: a text that
// could climb out of the folder or name another one is treated as having no data.
bool IsPlainSymbol(const std::string& symbol)
{
    if (symbol.empty() || symbol == "." || symbol == "..")
        return false;
    // Slashes separate folders and a colon follows a drive letter on Windows. A NUL inside the
    // string would end the path early in a C call.
    return symbol.find_first_of("/\\:") == std::string::npos && symbol.find('\0') == std::string::npos;
}

} // namespace

// Compares calendar dates in the local time zone, not elapsed time: 23:30 and 00:30 the next
// morning differ, while 00:30 and 23:30 of one day match.
bool SameLocalDay(std::int64_t a, std::int64_t b)
{
    const std::time_t ta = static_cast<std::time_t>(a);
    const std::time_t tb = static_cast<std::time_t>(b);
    std::tm da{};
    std::tm db{};
#ifdef _WIN32
    // The two platforms take the arguments in opposite order. Both forms fill the caller's own
    // struct; plain localtime may reuse one buffer, which would make the two dates look equal.
    localtime_s(&da, &ta);
    localtime_s(&db, &tb);
#else
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
#endif
    return da.tm_year == db.tm_year && da.tm_mon == db.tm_mon && da.tm_mday == db.tm_mday;
}

PricePane::PricePane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                     const CChartSettings& settings, Prompt& prompt)
    : ChartPane(graph, history, display, settings), m_prompt(prompt)
{
    m_graph.SetMode(crv::Graph::kModeHighLowClose);
    m_graph.SetTopMargin(40);
    m_graph.SetSeriesCount(kSeriesCount);
    m_graph.SetTitlePos(80, -10);
}

int PricePane::ModeForPriceType(int priceType) const
{
    if (!ShownHistory().m_hasHigh)
        return crv::Graph::kModeLine;
    switch (priceType) {
    case kPriceLine:
        return crv::Graph::kModeLine;
    case kPriceOpenHighLowClose:
        return crv::Graph::kModeOpenHighLowClose;
    case kPriceCandlestick:
        return crv::Graph::kModeCandle;
    default:
        return crv::Graph::kModeHighLowClose;
    }
}

void PricePane::OnUpdate()
{
    const CStockData& data = ShownHistory();
    if (RecordCount() == 0 || ShownCount() == 0)
        return;
    BeginUpdate();
    const CChartSettings settings = m_settings.Clamped();
    ApplyLook(settings);
    m_graph.SetDataReady(false);
    m_graph.SetTitle(data.m_symbol + " " + data.GetLatestDateText());
    m_graph.SetMode(ModeForPriceType(m_display.m_priceType));

    const int v = ShownCount();
    m_graph.SetPositionCount(v);
    const auto oldest = static_cast<std::size_t>(v - 1);
    double hi = data.m_hasHigh ? data.GetHigh(oldest) : data.GetClose(oldest);
    double lo = data.m_hasLow ? data.GetLow(oldest) : data.GetClose(oldest);
    // A logarithmic axis needs the lowest price above zero: a damaged day's zero
    // low has no logarithm and is left below the plot.
    m_logLow = 0;
    for (int p = 0; p < v; ++p) {
        const auto r = static_cast<std::size_t>(v - 1 - p);
        const double close = data.GetClose(r);
        m_graph.SetValue(0, p, static_cast<float>(close));
        m_graph.SetValue(1, p, static_cast<float>(data.GetHigh(r)));
        m_graph.SetValue(2, p, static_cast<float>(data.GetLow(r)));
        m_graph.SetValue(3, p, static_cast<float>(data.GetOpen(r)));
        hi = std::max(hi, data.m_hasHigh ? data.GetHigh(r) : close);
        const double low = data.m_hasLow ? data.GetLow(r) : close;
        lo = std::min(lo, low);
        if (low > 0 && (m_logLow == 0 || low < m_logLow))
            m_logLow = low;
    }
    for (int series = 0; series < 4; ++series)
        MarkFilled(series);
    m_logHigh = hi;
    if (m_display.m_logScale)
        m_graph.AutoScaleLog(m_logLow, m_logHigh);
    else
        m_graph.AutoScaleValues(TruncateTowardZero(lo), TruncateTowardZero(hi));
    AddPriceDateLabels();

    for (int line = 1; line < crv::Graph::kLineCount; ++line)
        m_graph.ShowLine(line, false);
    // Overlays in this order: each may widen the axis that the next one sees.
    if (m_display.m_showSma) {
        if (settings.m_smaLine1 != 0 && AddSmaLine(settings.m_smaLine1, 4))
            m_graph.ShowLine(1, true);
        if (settings.m_smaLine2 != 0 && AddSmaLine(settings.m_smaLine2, 5))
            m_graph.ShowLine(2, true);
    }
    if (m_display.m_showEma) {
        if (settings.m_emaLine1 != 0 && AddEmaLine(settings.m_emaLine1, 6))
            m_graph.ShowLine(3, true);
        if (settings.m_emaLine2 != 0 && AddEmaLine(settings.m_emaLine2, 7))
            m_graph.ShowLine(4, true);
    }
    if (!m_display.m_showCompare)
        ForgetCompareAnswer();
    if (m_display.m_showCompare && !settings.m_compareTicker.empty() && AddCompareLine(settings.m_compareTicker, 8))
        m_graph.ShowLine(5, true);
    if (m_display.m_showBollinger && settings.m_bollingerPeriod != 0 && settings.m_bollingerStdDev != 0 &&
        AddBollingerBands(settings.m_bollingerPeriod, settings.m_bollingerStdDev, 9, 10)) {
        m_graph.ShowLine(6, true);
        m_graph.ShowLine(7, true);
    }

    m_graph.EnableCrosshair(m_display.m_showData != 0);
    SetColors(settings);
    // The newest close shown, for the modern look's tag at the right edge.
    m_graph.SetValueTag(m_graph.GetValue(0, v - 1));
    m_graph.Rebuild();
    m_graph.SetDataReady(true);
}

void PricePane::SetColors(const CChartSettings& settings)
{
    m_graph.SetLineColor(0, PaletteColor(settings.m_colorPrice));
    m_graph.SetLineColor(1, PaletteColor(settings.m_colorSma1));
    m_graph.SetLineColor(2, PaletteColor(settings.m_colorSma2));
    m_graph.SetLineColor(3, PaletteColor(settings.m_colorEma1));
    m_graph.SetLineColor(4, PaletteColor(settings.m_colorEma2));
    m_graph.SetLineColor(5, PaletteColor(settings.m_colorCompare));
    m_graph.SetLineColor(6, PaletteColor(settings.m_colorBollinger));
    m_graph.SetLineColor(7, PaletteColor(settings.m_colorBollinger));
    m_graph.SetCandleColor(PaletteColor(settings.m_colorPrice));
}

void PricePane::WidenValueAxis(float high, float low)
{
    if (m_graph.ValueAxis().IsLogarithmic()) {
        // The log axis is chosen from the prices and overlays themselves, values
        // at or below zero (a lower band of a crashing stock) left out.
        const bool higher = high > m_logHigh;
        const bool lower = low > 0 && (m_logLow == 0 || low < m_logLow);
        if (!higher && !lower)
            return;
        m_logHigh = std::max(m_logHigh, static_cast<double>(high));
        if (lower)
            m_logLow = low;
        m_graph.AutoScaleLog(m_logLow, m_logHigh);
        AddPriceDateLabels();
        return;
    }
    // The price axis holds whole units only.
    const CGraphAxis& axis = m_graph.ValueAxis();
    const std::int64_t max = TruncateTowardZero(axis.GetMax());
    const std::int64_t min = TruncateTowardZero(axis.GetMin());
    const std::int64_t newHigh = std::max(max, TruncateTowardZero(static_cast<double>(high) + 1));
    const std::int64_t newLow = std::min(min, TruncateTowardZero(low));
    if (newHigh != max || newLow != min) {
        m_graph.AutoScaleValues(newLow, newHigh);
        AddPriceDateLabels();
    }
}

SeriesCache<std::vector<float>>& PricePane::AverageCache(int series)
{
    return m_averages[static_cast<std::size_t>(std::clamp(series, 0, static_cast<int>(m_averages.size()) - 1))];
}

bool PricePane::AddSmaLine(int period, int series)
{
    const int n = RecordCount();
    const int v = ShownCount();
    // Fewer bars up to the window's last than the period compute nothing.
    if (n < period)
        return false;
    const std::vector<float>& closes = AllCloses();
    const std::vector<float>& average =
        AverageCache(series).Get({&closes}, {0, period}, [&] { return SimpleAverage(closes, period); });
    if (average.empty())
        return false;
    StoreVisible(series, average);
    // Only the valid values count for the range.
    float hi = average[static_cast<std::size_t>(n - 1)];
    float lo = hi;
    for (int p = 0; p < v; ++p) {
        const int k = n - v + p;
        if (k < period - 1)
            continue;
        hi = std::max(hi, average[static_cast<std::size_t>(k)]);
        lo = std::min(lo, average[static_cast<std::size_t>(k)]);
    }
    m_graph.SetFirstPosition(series, FirstDrawnPosition(period - 1, n, v));
    WidenValueAxis(hi, lo);
    return true;
}

bool PricePane::AddEmaLine(int period, int series)
{
    const int n = RecordCount();
    const int v = ShownCount();
    if (n < period)
        return false;
    const std::vector<float>& closes = AllCloses();
    const std::vector<float>& average =
        AverageCache(series).Get({&closes}, {1, period}, [&] { return ExponentialAverage(closes, period); });
    if (average.empty())
        return false;
    StoreVisible(series, average);
    float hi = average[static_cast<std::size_t>(n - 1)];
    float lo = hi;
    for (int p = 0; p < v; ++p) {
        hi = std::max(hi, average[static_cast<std::size_t>(n - v + p)]);
        lo = std::min(lo, average[static_cast<std::size_t>(n - v + p)]);
    }
    m_graph.SetFirstPosition(series, 0);
    WidenValueAxis(hi, lo);
    return true;
}

bool PricePane::AddCompareLine(const std::string& symbol, int series)
{
    const std::string upper = UpperCase(symbol);
    std::shared_ptr<const CStockData> compareData;
    if (IsPlainSymbol(symbol)) {
        const std::string path = HistoryFilePath(m_compareFolder, symbol);
        compareData = m_historyReader ? m_historyReader(path) : std::make_shared<CStockData>(path);
    }
    if (!compareData)
        compareData = std::make_shared<CStockData>();
    const CStockData& compare = *compareData;
    const std::int64_t compareTime = compare.m_symbol.empty() ? 0 : compare.m_fileTime;
    const bool answered = m_compareAnswer.symbol == upper && m_compareAnswer.fileTime == compareTime;
    if (compare.m_symbol.empty()) {
        if (m_compareTickerSink && upper != symbol)
            m_compareTickerSink(upper);
        if (!answered)
            m_prompt.ShowMessage("No data for comparison ticker " + upper + ".\nOpen a chart for " + upper + " first.",
                                 PromptButtons::Ok);
        m_compareAnswer = {upper, compareTime, false};
        return false;
    }
    const CStockData& data = ShownHistory();
    if (!SameLocalDay(data.m_fileTime, compare.m_fileTime)) {
        if (!answered)
            m_compareAnswer = {upper, compareTime,
                               m_prompt.ShowMessage("Charts to compare are not updated.\n Continue anyway?",
                                                    PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes};
        if (!m_compareAnswer.draw)
            return false;
    }

    // Matched by record index, as bars of the chart's period counted from the
    // window's last bar. A compare history shorter than the shown span starts the
    // line where it ends, anchored on this chart's close of that day.
    CStockData compareBars;
    if (m_display.m_period != BarPeriod::Daily)
        compareBars = AggregateBars(compare, m_display.m_period);
    const CStockData& bars = m_display.m_period != BarPeriod::Daily ? compareBars : compare;
    const std::size_t newer = static_cast<std::size_t>(m_display.BarsOf(m_source).NewerBars());
    const int v = ShownCount();
    const int m = static_cast<int>(bars.m_records.size()) - static_cast<int>(newer);
    if (m <= 0 || v == 0)
        return false;
    const int first = std::max(0, v - m);
    float value = static_cast<float>(data.GetClose(static_cast<std::size_t>(v - 1 - first)));
    m_graph.SetValue(series, first, value);
    float hi = value;
    float lo = value;
    for (int p = first + 1; p < v; ++p) {
        const auto r = static_cast<std::size_t>(v - 1 - p);
        const float today = static_cast<float>(bars.GetClose(r + newer));
        const float before = static_cast<float>(bars.GetClose(r + newer + 1));
        // A zero close in the compare file would make every later value infinite;
        // that day counts as unchanged instead.
        if (before != 0)
            value = value * ((today - before) / before + 1);
        m_graph.SetValue(series, p, value);
        hi = std::max(hi, value);
        lo = std::min(lo, value);
    }
    MarkFilled(series);
    m_graph.SetFirstPosition(series, first);
    WidenValueAxis(hi, lo);
    return true;
}

bool PricePane::AddBollingerBands(int period, int width, int upperSeries, int lowerSeries)
{
    const int n = RecordCount();
    const int v = ShownCount();
    if (n < period)
        return false;
    const std::vector<float>& closes = AllCloses();
    const BollingerSeries& bands =
        m_bands.Get({&closes}, {period, width}, [&] { return ComputeBollingerSeries(closes, period, width); });
    if (bands.upper.empty())
        return false;
    StoreVisible(upperSeries, bands.upper);
    StoreVisible(lowerSeries, bands.lower);
    float hi = bands.average[static_cast<std::size_t>(n - 1)];
    float lo = hi;
    for (int p = 0; p < v; ++p) {
        const int k = n - v + p;
        if (k < period - 1)
            continue;
        hi = std::max(hi, bands.upper[static_cast<std::size_t>(k)]);
        lo = std::min(lo, bands.lower[static_cast<std::size_t>(k)]);
    }
    const int first = FirstDrawnPosition(period - 1, n, v);
    m_graph.SetFirstPosition(upperSeries, first);
    m_graph.SetFirstPosition(lowerSeries, first);
    WidenValueAxis(hi, lo);
    return true;
}

void PricePane::AddPriceDateLabels()
{
    const CStockData& data = ShownHistory();
    const int v = ShownCount();
    if (v == 0)
        return;
    if (LabelsByYear(data, v)) {
        AddYearLabels();
        return;
    }
    const bool januaryShowsYear = m_display.m_januaryShowsYear != 0;
    int previous = data.GetMonth(static_cast<std::size_t>(v - 1));
    int last = 0;
    for (int i = 1; i <= v; ++i) {
        const int r = v - i;
        const int month = data.GetMonth(static_cast<std::size_t>(r));
        const int day = data.GetDay(static_cast<std::size_t>(r));
        const int next = r > 0 ? data.GetDay(static_cast<std::size_t>(r - 1)) : day;
        if (month != previous) {
            previous = month;
            m_graph.AddDateLabel(
                i, MonthLabelText(month, data.m_records[static_cast<std::size_t>(r)].m_year, januaryShowsYear));
            last = i;
            continue;
        }
        // The last trading day before a gap in the calendar, on short spans only, not
        // just before a month starts and not crowding the previous label.
        const bool gapFollows = next != 1 && next != day + 1;
        const bool monthGoesOn = r < 3 || (data.GetMonth(static_cast<std::size_t>(r - 3)) == previous && day > 3);
        if (v < 80 && gapFollows && monthGoesOn && i - last >= 3) {
            m_graph.AddDateLabel(i, std::to_string(day));
            last = i;
        }
    }
}

void PricePane::PrintPane(Canvas& printer, int& y, const Canvas& screen)
{
    m_graph.SetLeftMargin(150);
    m_graph.SetRightMargin(50);
    m_graph.SetTopMargin(65);
    m_graph.Layout(800, -400);
    m_graph.PlaceTitle(printer, 150, -25);
    m_graph.Draw(printer);
    y = 400;
    m_graph.SetLeftMargin(80);
    m_graph.SetRightMargin(20);
    m_graph.SetTopMargin(40);
    m_graph.PlaceTitle(screen, 80, -10);
    m_graph.Relayout();
}

std::vector<LegendValue> PricePane::LegendValues(int position) const
{
    // Open, high, low and close in the text colour; the overlays in their lines' colours.
    std::vector<LegendValue> values;
    const CStockData& data = ShownHistory();
    if (data.m_hasOpen)
        AddLegendValue(values, position, "O", 3, 0, LegendFormat::Price, false);
    if (data.m_hasHigh)
        AddLegendValue(values, position, "H", 1, 0, LegendFormat::Price, false);
    if (data.m_hasLow)
        AddLegendValue(values, position, "L", 2, 0, LegendFormat::Price, false);
    AddLegendValue(values, position, "C", 0, 0, LegendFormat::Price, false);
    if (data.m_hasVolume)
        if (const CStockRecord* record = RecordAt(position))
            values.push_back({"V", static_cast<double>(record->m_volume), -1, LegendFormat::Volume});
    const CChartSettings& s = m_settings;
    AddLegendValue(values, position, "SMA " + std::to_string(s.m_smaLine1), 4, 1, LegendFormat::Price);
    AddLegendValue(values, position, "SMA " + std::to_string(s.m_smaLine2), 5, 2, LegendFormat::Price);
    AddLegendValue(values, position, "EMA " + std::to_string(s.m_emaLine1), 6, 3, LegendFormat::Price);
    AddLegendValue(values, position, "EMA " + std::to_string(s.m_emaLine2), 7, 4, LegendFormat::Price);
    AddLegendValue(values, position, s.m_compareTicker, 8, 5, LegendFormat::Price);
    AddLegendValue(values, position, "Upper", 9, 6, LegendFormat::Price);
    AddLegendValue(values, position, "Lower", 10, 7, LegendFormat::Price);
    return values;
}

} // namespace crv
