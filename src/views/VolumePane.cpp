#include "views/VolumePane.h"

#include "graph/Graph.h"
#include "pricehistory/StockData.h"
#include "resources/StringTable.h"
#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "views/Averages.h"
#include "views/ChartDisplay.h"
#include "views/IndicatorSeries.h"
#include "views/PaneTitles.h"
#include "views/Truncate.h"

#include <algorithm>

namespace crv {

VolumePane::VolumePane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
                       const CChartSettings& settings)
    : ChartPane(graph, history, display, settings)
{
    ConfigureIndicatorGraph(crv::Graph::kModeBars, 3);
    m_graph.SetBarSeriesCount(2);
}

void VolumePane::OnUpdate()
{
    const int v = ShownCount();
    if (RecordCount() == 0 || v == 0)
        return;
    BeginUpdate();
    const CChartSettings settings = m_settings.Clamped();
    ApplyLook(settings);
    const CStockData& data = ShownHistory();
    m_graph.SetMode(crv::Graph::kModeBars);
    m_graph.SetBarSeriesCount(2);
    m_graph.SetTitle(LoadResourceString(pane_title::kVolume));
    m_graph.SetDataReady(false);
    m_graph.SetPositionCount(v);

    float top = static_cast<float>(data.GetVolume(static_cast<std::size_t>(v - 1)));
    for (int p = 0; p < v; ++p) {
        const auto r = static_cast<std::size_t>(v - 1 - p);
        const float volume = static_cast<float>(data.GetVolume(r));
        // The oldest shown day has no shown predecessor and counts as up, as does an
        // unchanged close.
        const bool up = p == 0 || data.GetClose(r) >= data.GetClose(r + 1);
        m_graph.SetValue(1, p, up ? volume : 0.0f);
        m_graph.SetValue(0, p, up ? 0.0f : volume);
        top = std::max(top, volume);
    }
    MarkFilled(0);
    MarkFilled(1);
    m_graph.AutoScaleValues(0, TruncateTowardZero(top));
    AddMonthLabels();

    m_graph.ShowLine(2, false);
    if (m_display.m_avgVolume && settings.m_volumeAvgPeriod != 0 && AddVolumeAverage(settings.m_volumeAvgPeriod, 2))
        m_graph.ShowLine(2, true);

    m_graph.SetLineColor(0, PaletteColor(settings.m_colorVolDown));
    m_graph.SetLineColor(1, PaletteColor(settings.m_colorVolUp));
    m_graph.SetLineColor(2, PaletteColor(settings.m_colorVolAvg));
    // The modern look colours the days as the price pane does: green up, red down.
    if (m_graph.Look().upDownColours) {
        m_graph.SetLineColor(0, m_graph.Look().down);
        m_graph.SetLineColor(1, m_graph.Look().up);
    }
    m_graph.Rebuild();
    m_graph.SetDataReady(true);
}

bool VolumePane::AddVolumeAverage(int period, int series)
{
    if (RecordCount() < period)
        return false;
    const std::vector<float> volumes = ChronologicalVolumes(AllBars());
    const std::vector<float>& average =
        m_average.Get({&volumes}, {period}, [&] { return SimpleAverage(volumes, period); });
    if (average.empty())
        return false;
    StoreVisible(series, average);
    m_graph.SetFirstPosition(series, FirstDrawnPosition(period - 1, RecordCount(), ShownCount()));
    return true;
}

std::vector<LegendValue> VolumePane::LegendValues(int position) const
{
    // A day's bar stands in the series of its direction (bars are drawn whether or not
    // their line is shown); the other series holds 0 there.
    std::vector<LegendValue> values;
    if (FilledSeries().count(0) != 0 && FilledSeries().count(1) != 0) {
        const float down = m_graph.GetValue(0, position);
        const float up = m_graph.GetValue(1, position);
        values.push_back(
            {"Vol", static_cast<double>(up != 0 ? up : down), down != 0 && up == 0 ? 0 : 1, LegendFormat::Volume});
    }
    AddLegendValue(values, position, "Avg", 2, 2, LegendFormat::Volume);
    return values;
}

} // namespace crv
