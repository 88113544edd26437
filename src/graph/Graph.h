#pragma once

#include "graph/Canvas.h"
#include "graph/ChartLook.h"
#include "graph/Crosshair.h"
#include "graph/GraphAxis.h"
#include "graph/GraphBox.h"
#include "graph/GraphLabel.h"
#include "graph/GraphLayer.h"
#include "graph/GraphSeries.h"
#include "settings/LineColor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace crv {

// The graph of one chart pane, without a window: series of float values and a
// chart mode in, drawables out. Rebuild turns the series into segments and boxes in
// logical units (0.01 inch, y up) for the size of the last layout; Draw walks them.
// The graph window (CGraphWnd) owns one, sizes it, paints it and feeds it the mouse.
class Graph {
public:
    enum Mode {
        kModeLine = 0,
        kModeBars = 1,
        kModeHighLowClose = 2,
        kModeOpenHighLowClose = 3,
        kModeCandle = 4,
    };
    static constexpr int kLineCount = 8;

    Graph();

    // Data and configuration. None of these rebuilds; call Rebuild afterwards.

    // Deletes all series and candle bodies, then creates n series of the current
    // position count.
    void SetSeriesCount(int n);
    int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
    // Gives every series room for n values (old values are dropped and read as 0),
    // sets the date axis to 0 .. n + 1/2 (0 .. 0 for no values) and puts the
    // crosshair on the newest day (n). Position k lies at distance k + 1 on the date
    // axis, so the newest day stands half a step left of the plot's right edge.
    void SetPositionCount(int n);
    int GetPositionCount() const { return m_positionCount; }
    // Stores one value; a series or position out of range is ignored. Inline: the
    // panes store and read every value of a long history on each step.
    void SetValue(int series, int position, float value)
    {
        if (series >= 0 && series < GetSeriesCount() && position >= 0 && position < m_positionCount)
            m_series[static_cast<std::size_t>(series)].m_values[static_cast<std::size_t>(position)] = value;
    }
    // Stores values[0 .. count - 1] at positions 0 .. count - 1; those beyond the
    // position count and a series out of range are ignored.
    void SetValues(int series, const float* values, int count);
    // The stored value, 0 for a series or position out of range.
    float GetValue(int series, int position) const
    {
        if (series < 0 || series >= GetSeriesCount() || position < 0 || position >= m_positionCount)
            return 0.0f;
        return m_series[static_cast<std::size_t>(series)].m_values[static_cast<std::size_t>(position)];
    }
    // An overlay is not drawn before its first position.
    void SetFirstPosition(int series, int first);
    int GetFirstPosition(int series) const;
    // In bar mode, how many of the first series are drawn as bars.
    void SetBarSeriesCount(int n) { m_barSeriesCount = n; }
    int GetBarSeriesCount() const { return m_barSeriesCount; }
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    // Lines 0..7; other numbers are ignored (IsLineShown gives false).
    void ShowLine(int line, bool on);
    bool IsLineShown(int line) const;
    void SetLineColor(int line, LineColor color);
    LineColor GetLineColor(int line) const;
    void SetCandleColor(LineColor color) { m_candleColor = color; }
    LineColor GetCandleColor() const { return m_candleColor; }

    void EnableCrosshair(bool on) { m_crosshairEnabled = on; }
    bool IsCrosshairEnabled() const { return m_crosshairEnabled; }
    // While set, every layout also rebuilds.
    void SetDataReady(bool on) { m_dataReady = on; }
    bool IsDataReady() const { return m_dataReady; }

    // Margins in 0.01 inch on both axes; they take effect at the next layout.
    void SetTopMargin(int margin);
    void SetBottomMargin(int margin);
    void SetLeftMargin(int margin);
    // The look's minimum right margin widens it.
    void SetRightMargin(int margin);

    // The colours and touches the graph is drawn with (the classic look by default).
    // A look asks for no other geometry than its right margin and compact value
    // labels, which take effect at the next layout.
    void SetLook(const ChartLook& look);
    const ChartLook& Look() const { return m_look; }

    // The left margin is widened, at the next layout or rebuild, to the larger of
    // the margin set, this minimum and the value-label column: the panes of one
    // chart share the minimum so that their days stand under one another.
    void SetMinimumLeftMargin(int margin) { m_minimumLeftMargin = margin; }
    int GetMinimumLeftMargin() const { return m_minimumLeftMargin; }
    // Measures label texts for the value-label column; without one the column
    // is never wider than the margin set.
    void SetTextMeasure(std::function<TextExtent(const std::string&)> measure) { m_measure = std::move(measure); }
    // The left margin that the widest value label needs: its width, the 0.07 inch
    // between the labels and the axis, and a little room at the window's edge. With
    // compact labels the labels are measured as they are written to fit the look's room.
    int ValueLabelColumn() const;

    // The horizontal date axis (0 .. N + 1/2, position k at k + 1) and the vertical
    // value axis.
    CGraphAxis& DateAxis() { return m_dateAxis; }
    const CGraphAxis& DateAxis() const { return m_dateAxis; }
    CGraphAxis& ValueAxis() { return m_valueAxis; }
    const CGraphAxis& ValueAxis() const { return m_valueAxis; }

    // Chooses the value-axis range and label step for the values lo .. hi (whole
    // data units) and labels the value axis. Clears the labels of both axes first,
    // so the caller adds its date labels afterwards. A negative lo counts as 0 and
    // a hi below lo as lo: the axis never runs below zero.
    // The value axis becomes linear.
    void AutoScaleValues(std::int64_t lo, std::int64_t hi);
    // A logarithmic value axis for the values lo .. hi (data units, lo the lowest
    // value above 0), its ends and labels chosen by LogScale; clears the labels of
    // both axes first. Without a value above 0 the axis is the linear one of
    // AutoScaleValues (lo, hi truncated).
    void AutoScaleLog(double lo, double hi);
    // A date-axis label at a (1-based) position.
    void AddDateLabel(int position, const std::string& text);

    // Title text, drawn left-aligned from the top-left corner of its rectangle.
    void SetTitle(const std::string& text) { m_title.m_text = text; }
    // Moves the title's rectangle to the top-left corner (x, y), keeping its size.
    void SetTitlePos(int x, int y);
    // Moves the title to (x, y) and sizes its rectangle to the text on this canvas.
    void PlaceTitle(const Canvas& canvas, int x, int y);
    const CGraphLabel& Title() const { return m_title; }

    // Geometry.

    // Lays out the date axis, then the value axis, for the logical area (cx, cy),
    // with the left margin widened for the value labels; rebuilds when the
    // data-ready flag is set.
    void Layout(int cx, int cy);
    // Stores the size of the window (logical units) and lays out for it.
    void Resize(int cx, int cy);
    // Layout with the size stored by the last Resize.
    void Relayout() { Layout(m_cx, m_cy); }
    int Cx() const { return m_cx; }
    int Cy() const { return m_cy; }

    // Builds all segments and candle bodies from the series, first laying the axes
    // out again when new value labels need a wider column. With no positions or
    // an empty value range it keeps the previous drawing. While the crosshair is
    // enabled it places it and reports its position to the listener.
    void Rebuild();

    // Draws onto a canvas in this order: the background when the look's is not white
    // (a rectangle over the whole area), date axis, value axis, lines 0..7, candle
    // bodies, the value tag, title, and the crosshair when enabled. The lines and
    // bodies are clipped to the plot area. Colours come from the look: the lines in
    // the look's colours for theirs, price bars and candles in its up and down
    // colours when it has them, slanted lines smoothed when it asks for that.
    void Draw(Canvas& canvas) const;

    // Value and y coordinate (logical units) on the value axis, linear or
    // logarithmic; the mapping Rebuild uses for lines, bars, candles and overlays.
    // A value <= 0 on a logarithmic axis lies one plot height below the date axis.
    int YFromValue(double value) const;
    double ValueFromY(int y) const;

    // The value a tag at the right edge shows (the newest close), or none. Rebuild
    // places it; Draw draws it only when the look has value tags.
    void SetValueTag(std::optional<float> value) { m_tagValue = value; }
    // The tag's place from the last Rebuild: the right margin beside the value's y,
    // 0.18 inch high; none without a value or when it lies outside the plot.
    std::optional<GraphRect> ValueTagRect() const { return m_tagRect; }
    // The tag's text ("%.2f"; written compactly where it would not fit).
    std::string ValueTagText() const;
    // Whether the newest position closed down (the tag's colour in up/down looks).
    bool ValueTagDown() const { return m_tagDown; }

    // Crosshair and mouse.

    // The 1-based position whose band holds x: 1 from the value axis to half a step
    // past the first day, N from half a step before the newest day to the right edge.
    int PositionFromX(int x) const;
    // The plot area: from the value axis to the plot's right edge, from the date
    // axis up to the plot's top edge.
    GraphRect PlotRect() const;
    // Whether (x, y) lies inside the plot area, edges included.
    bool IsInPlotArea(int x, int y) const;
    int GetCrosshairPosition() const { return m_crosshairPosition; }
    const CCrosshair& Crosshair() const { return m_crosshair; }
    // Receives the 1-based crosshair position, synchronously, whenever it is moved
    // or placed by Rebuild.
    void SetCrosshairListener(std::function<void(int)> listener) { m_crosshairListener = std::move(listener); }

    // A press at (x, y): when the crosshair is enabled and the point lies in the plot,
    // the crosshair jumps there and the area to repaint is returned.
    std::optional<GraphRect> PressCrosshair(int x, int y);
    // A drag to x (y does not matter): x is kept inside the plot, the crosshair
    // follows, and the area to repaint is returned.
    GraphRect DragCrosshair(int x);

    // Built drawables, for painting and inspection.
    const CGraphLayer& Line(int line) const { return m_lines[line]; }
    // In the bar and candle modes, one flag for each segment of line 0: whether it
    // belongs to a day that closed down (below its open; in high-low-close mode,
    // below the day before). Empty in the other modes.
    const std::vector<std::uint8_t>& MainSegmentDown() const { return m_mainDown; }
    std::size_t BoxCount() const { return m_boxes.size(); }
    const CGraphBox& Box(std::size_t i) const { return m_boxes[i]; }

private:
    float DateStep() const;
    // Gives both axes the widened left margin and the right margin with the look's
    // minimum; true when either changed.
    bool ApplyLeftMargin();
    void DrawLines(Canvas& canvas) const;
    void DrawBarsBelow(Canvas& canvas, const CGraphLayer& bars, const CGraphLayer& over) const;
    void DrawBodies(Canvas& canvas) const;
    void DrawValueTag(Canvas& canvas) const;
    void PlaceValueTag();
    void PlaceCrosshair(int position, float dx);
    GraphRect MoveCrosshair(int x);
    void ReportCrosshair();
    void BuildMain(float dx, float dy);
    void BuildOverlays(float dx, float dy);
    // Lengthens the last candle body when it stands in column x, has no width and
    // overlaps y1 .. y2; false when it does not.
    bool JoinBody(int x, int y1, int y2);

    int m_mode = kModeLine;
    bool m_dataReady = false;
    bool m_crosshairEnabled = false;
    std::array<CGraphLayer, kLineCount> m_lines;
    std::vector<CGraphSeries> m_series;
    // The candle bodies, by value for the same reason as the layers' segments.
    std::vector<CGraphBox> m_boxes;
    LineColor m_candleColor{0, 0, 0};
    int m_positionCount = 0;
    int m_barSeriesCount = 1;
    int m_cx = 0;
    int m_cy = 0;
    int m_leftMargin = 80;
    int m_rightMargin = 20;
    int m_minimumLeftMargin = 0;
    ChartLook m_look;
    std::vector<std::uint8_t> m_mainDown;
    // Rebuild's x of each position, and the y of each point of the overlay it builds.
    std::vector<int> m_positionX;
    std::vector<int> m_pointY;
    std::optional<float> m_tagValue;
    std::optional<GraphRect> m_tagRect;
    bool m_tagDown = false;
    std::function<TextExtent(const std::string&)> m_measure;
    CGraphLabel m_title{"", kTextLeft};
    CGraphAxis m_dateAxis{CGraphAxis::kHorizontal};
    CGraphAxis m_valueAxis{CGraphAxis::kVertical};
    CCrosshair m_crosshair;
    int m_crosshairPosition = 0;
    std::function<void(int)> m_crosshairListener;
};

} // namespace crv
