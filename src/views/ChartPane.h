#pragma once

#include "views/ChartLegend.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class CStockData;
struct CChartSettings;
struct CStockRecord;

namespace crv {

class Graph;
class Canvas;
struct ChartDisplay;

// What every chart pane does with its graph: turn the chart's history, its display
// choices and the settings into positions, values, axis labels, colours and a title. Panes hold no
// data of their own; each update rebuilds the graph completely. The graph belongs to
// the pane's window (or to a test); the pane only fills it.
class ChartPane {
public:
    ChartPane(crv::Graph& graph, const CStockData& history, const ChartDisplay& display,
              const CChartSettings& settings);
    virtual ~ChartPane() = default;
    ChartPane(const ChartPane&) = delete;
    ChartPane& operator=(const ChartPane&) = delete;

    // Rebuilds the graph from the history. A history without records leaves the
    // graph as it was.
    virtual void OnUpdate() = 0;

    // Prints the pane as the band starting y (0.01 inch below the page top) and moves
    // y below it, then restores the screen layout (title measured on `screen`).
    virtual void PrintPane(Canvas& printer, int& y, const Canvas& screen);

    crv::Graph& Graph() { return m_graph; }
    // The chart's history, as it was read.
    const CStockData& History() const { return m_source; }
    // What the pane computes over: the history's bars for the chart's period, up to
    // the last bar of its window (record 0 is that bar). The shown bars are its newest
    // ShownCount() records.
    const CStockData& ShownHistory() const;
    const ChartDisplay& Display() const { return m_display; }
    const CChartSettings& Settings() const { return m_settings; }
    // All bars of the chart's period, newest first: what the panes compute over once,
    // ShownHistory() being its records from the window's last bar on.
    const CStockData& AllBars() const;
    // ChronologicalCloses(AllBars()), shared by the panes of a chart.
    const std::vector<float>& AllCloses() const;

    // The series that received values in the last update (and overlays added since).
    const std::set<int>& FilledSeries() const { return m_filledSeries; }

    // Number of records of ShownHistory(), and of shown bars v (for the span,
    // min(N, days shown)).
    int RecordCount() const;
    int ShownCount() const;

    // The legend line of the bar at 0-based position `position` of the last update:
    // its date (yyyy-mm-dd), then the pane's values there, each in its line's colour.
    // Empty for a position that shows no bar.
    std::vector<LegendPiece> Legend(int position) const;

protected:
    // Called at the start of every update: no series holds values of this update yet.
    void BeginUpdate() { m_filledSeries.clear(); }
    void MarkFilled(int series) { m_filledSeries.insert(series); }
    // Stores chronological values at the visible positions: position p gets
    // values[N - v + p]. values holds N elements or more (those of all bars).
    void StoreVisible(int series, const std::vector<float>& values);
    // Range lo - 1 .. hi + 1 of the truncated stored values of these series, with 0
    // always inside; a single "0" label; clears both axes' labels; rebuilds. Values
    // that span less than one unit, but at least 0.0001, get a decimal axis instead
    // (ScaleDecimal).
    void ScaleAroundZero(std::initializer_list<int> series);
    // A value axis in decimal steps (0.0001 to 0.5) for low .. high, which span less
    // than one unit and hold 0: its ends are the nearest steps strictly outside the
    // values, at most five steps apart, labelled at every step with "0" at zero.
    void ScaleDecimal(double low, double high);
    // A fixed 0 .. 100 value axis with these labels (clears both axes' labels first).
    void ScaleFixedPercent(std::initializer_list<int> labels, bool emptyTopLabel);
    // Month names on the date axis at each shown day that starts a new month; on
    // windows where they would crowd, years (AddYearLabels).
    void AddMonthLabels();
    // The four-digit year at each shown bar that starts a new year, every so many
    // years on long windows.
    void AddYearLabels();
    // Nothing to show this time (history too short, a period of 0): clears every line
    // and the value labels, so no line of an earlier update stays on screen.
    void ShowEmptyPlot();
    // The indicator panes' update around their computation: title, positions,
    // computation, month labels, colours, data-ready flag.
    void RunIndicatorUpdate(int titleId);
    // Stores the values and scales the axis; false when nothing could be computed.
    virtual bool Compute(const CChartSettings& settings) { return false; }
    virtual void SetColors(const CChartSettings& settings) {}
    // Gives the graph the look the settings choose (dark palette, modern appearance),
    // before anything is scaled: the look can widen the right margin.
    void ApplyLook(const CChartSettings& settings);
    // The indicator panes' screen configuration: margins 20/30 and title at (80, -1).
    void ConfigureIndicatorGraph(int mode, int seriesCount);

    // The values the legend lists for a position that shows a bar, in order.
    virtual std::vector<LegendValue> LegendValues(int position) const { return {}; }
    // Appends the value of a series at a position when the update filled the series and
    // its line draws it there (shown, and at or after the series' first position).
    // line is the line that draws the series; colored gives the value that line's
    // colour, else the text colour.
    void AddLegendValue(std::vector<LegendValue>& values, int position, std::string name, int series, int line,
                        LegendFormat format = LegendFormat::Indicator, bool colored = true) const;
    // The record a position shows, or null.
    const CStockRecord* RecordAt(int position) const;

    crv::Graph& m_graph;
    const CStockData& m_source;
    const ChartDisplay& m_display;
    const CChartSettings& m_settings;

private:
    std::set<int> m_filledSeries;
};

// Prints a whole chart on one page: the panes in order, the price pane first, each
// below the previous one. The page is white: each pane is drawn in the print
// version of its look (ChartLook::ForPrint) and gets its screen look back after.
void PrintChart(const std::vector<ChartPane*>& panes, Canvas& printer, const Canvas& screen);

} // namespace crv
