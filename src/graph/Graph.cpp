#include "graph/Graph.h"

#include "graph/Canvas.h"
#include "graph/CompactNumber.h"
#include "graph/LogScale.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace crv {

namespace {

constexpr std::array<LineColor, Graph::kLineCount> kDefaultLineColors = {{
    {255, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {0, 128, 0},
    {128, 0, 64},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};

// Label step of the value axis for a range of r whole units (r >= 5).
std::int64_t ValueStep(std::int64_t r)
{
    static constexpr std::int64_t kSteps[][2] = {
        {15, 1},   {30, 2},     {60, 5},     {100, 10},     {200, 20},       {400, 25},
        {600, 50}, {1000, 100}, {5000, 250}, {10000, 1000}, {100000, 10000},
    };
    for (const auto& step : kSteps)
        if (r <= step[0])
            return step[1];
    return (r + 99999) / 100000 * 100000 / 2;
}

// Half the width of a candle body for a step of dx: about 70 % of the step, and
// never so wide that neighbours meet (two units at least between them).
int CandleHalfWidth(float dx)
{
    const int step = static_cast<int>(dx);
    return std::max(0, std::min(static_cast<int>(0.35f * dx), (step - 3) / 2));
}

// Length of the open and close ticks: 5 units, shorter where the steps are too
// narrow for the ticks of neighbours to stay apart, but never less than one unit.
int TickLength(float dx)
{
    return std::clamp((static_cast<int>(dx) - 2) / 2, 1, 5);
}

// Room between a value label and the value axis, as the label rectangles leave it.
constexpr int kLabelToAxis = 7;
// Room between the widest value label and the window's left edge.
constexpr int kLabelEdgeRoom = 3;

constexpr LineColor kWhite{255, 255, 255};

// Room for n segments drawn with AddJoined across a plot `width` units wide: once the
// days outnumber the columns, a column keeps at most an upright segment and the one to
// the next column.
std::size_t JoinedRoom(int n, int width)
{
    return static_cast<std::size_t>(std::max(0, std::min(n, 2 * std::max(width, 0) + 3)));
}

bool IsLine(int line)
{
    return line >= 0 && line < Graph::kLineCount;
}

// Adds segments to a layer exactly as CGraphLayer::AddJoined does, one after the
// other, but lengthens the upright segment of a column in registers and writes it
// once: a chart line of many days a column joins most of its segments.
class JoinedSegments {
public:
    explicit JoinedSegments(CGraphLayer& layer) : m_layer(layer) {}
    JoinedSegments(const JoinedSegments&) = delete;
    JoinedSegments& operator=(const JoinedSegments&) = delete;
    ~JoinedSegments() { Finish(); }

    void Add(int x1, int y1, int x2, int y2)
    {
        if (x1 != x2) {
            Finish();
            m_layer.Add(x1, y1, x2, y2);
            return;
        }
        const int low = std::min(y1, y2);
        const int high = std::max(y1, y2);
        // The last segment stands in this column and holds y1 .. y2 or touches it:
        // AddJoined would lengthen it.
        if (m_joining && x1 == m_x && low <= m_high && m_low <= high) {
            m_low = std::min(m_low, low);
            m_high = std::max(m_high, high);
            return;
        }
        Finish();
        m_layer.AddJoined(x1, y1, x2, y2);
        const CGraphSegment& last = m_layer.At(m_layer.Size() - 1);
        m_joining = true;
        m_x = x1;
        m_upwards = last.m_y2 >= last.m_y1;
        m_low = std::min(last.m_y1, last.m_y2);
        m_high = std::max(last.m_y1, last.m_y2);
    }

    // Writes the lengthened segment into the layer.
    void Finish()
    {
        if (!m_joining)
            return;
        CGraphSegment& last = m_layer.At(m_layer.Size() - 1);
        last.m_y1 = m_upwards ? m_low : m_high;
        last.m_y2 = m_upwards ? m_high : m_low;
        m_joining = false;
    }

private:
    CGraphLayer& m_layer;
    bool m_joining = false;
    bool m_upwards = true;
    int m_x = 0;
    int m_low = 0;
    int m_high = 0;
};

} // namespace

Graph::Graph()
{
    for (int i = 0; i < kLineCount; ++i)
        m_lines[i] = CGraphLayer(kDefaultLineColors[i], i == 0 ? 1 : 0);
}

void Graph::SetSeriesCount(int n)
{
    m_boxes.clear();
    // Every series starts again from zeros; those kept keep their room.
    m_series.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (CGraphSeries& series : m_series) {
        series.m_values.assign(static_cast<std::size_t>(m_positionCount), 0.0f);
        series.m_firstPosition = 0;
    }
}

void Graph::SetPositionCount(int n)
{
    n = std::max(n, 0);
    for (CGraphSeries& series : m_series)
        series.m_values.assign(static_cast<std::size_t>(n), 0.0f);
    // Half a step more than the days: each day owns a step centred on it, so the
    // newest day's candle or bar ends on the plot's right edge instead of beyond it.
    m_dateAxis.SetMin(0);
    m_dateAxis.SetMax(n > 0 ? n + 0.5 : 0);
    m_positionCount = n;
    m_crosshairPosition = n;
}

void Graph::SetValues(int series, const float* values, int count)
{
    if (series < 0 || series >= GetSeriesCount() || count <= 0)
        return;
    std::copy_n(values, std::min(count, m_positionCount), m_series[static_cast<std::size_t>(series)].m_values.begin());
}

void Graph::SetFirstPosition(int series, int first)
{
    if (series >= 0 && series < GetSeriesCount())
        m_series[series].m_firstPosition = first;
}

int Graph::GetFirstPosition(int series) const
{
    return series >= 0 && series < GetSeriesCount() ? m_series[series].m_firstPosition : 0;
}

void Graph::ShowLine(int line, bool on)
{
    if (IsLine(line))
        m_lines[line].m_visible = on ? 1 : 0;
}

bool Graph::IsLineShown(int line) const
{
    return IsLine(line) && m_lines[line].m_visible != 0;
}

void Graph::SetLineColor(int line, LineColor color)
{
    if (IsLine(line))
        m_lines[line].m_color = color;
}

LineColor Graph::GetLineColor(int line) const
{
    return IsLine(line) ? m_lines[line].m_color : LineColor{0, 0, 0};
}

void Graph::SetTopMargin(int margin)
{
    m_dateAxis.SetTopMargin(margin);
    m_valueAxis.SetTopMargin(margin);
}

void Graph::SetBottomMargin(int margin)
{
    m_dateAxis.SetBottomMargin(margin);
    m_valueAxis.SetBottomMargin(margin);
}

void Graph::SetLeftMargin(int margin)
{
    m_leftMargin = margin;
    ApplyLeftMargin();
}

int Graph::ValueLabelColumn() const
{
    if (!m_measure)
        return 0;
    const int room = m_valueAxis.LabelRoom();
    int widest = 0;
    for (std::size_t i = 0; i < m_valueAxis.TickCount(); ++i) {
        const std::string& text = m_valueAxis.Tick(i).m_label.m_text;
        widest = std::max(widest, m_measure(room > 0 ? FitNumberText(text, room, m_measure) : text).width);
    }
    return widest == 0 ? 0 : widest + kLabelToAxis + kLabelEdgeRoom;
}

bool Graph::ApplyLeftMargin()
{
    // Compact labels fit the look's room; the shared minimum may still widen the margin.
    m_valueAxis.SetLabelRoom(m_look.compactLabels ? m_look.compactLabelRoom : 0);
    const int left = std::max({m_leftMargin, m_minimumLeftMargin, ValueLabelColumn()});
    const int right = std::max(m_rightMargin, m_look.minimumRightMargin);
    if (left == m_valueAxis.Left() && left == m_dateAxis.Left() && right == m_valueAxis.Right() &&
        right == m_dateAxis.Right())
        return false;
    m_dateAxis.SetLeftMargin(left);
    m_valueAxis.SetLeftMargin(left);
    m_dateAxis.SetRightMargin(right);
    m_valueAxis.SetRightMargin(right);
    return true;
}

void Graph::SetRightMargin(int margin)
{
    m_rightMargin = margin;
    ApplyLeftMargin();
}

void Graph::SetLook(const ChartLook& look)
{
    m_look = look;
    // A new right margin moves the plot's edge at once: a later rebuild would find
    // the margins applied and lay nothing out.
    if (ApplyLeftMargin()) {
        m_dateAxis.Layout(m_dateAxis.Cx(), m_dateAxis.Cy());
        m_valueAxis.Layout(m_valueAxis.Cx(), m_valueAxis.Cy());
    }
}

int Graph::YFromValue(double value) const
{
    const int y1 = m_valueAxis.AxisLine().m_y1;
    if (m_valueAxis.IsLogarithmic())
        return y1 - m_valueAxis.OffsetOfValue(value);
    const CGraphSegment& axis = m_valueAxis.AxisLine();
    const double range = m_valueAxis.GetMax() - m_valueAxis.GetMin();
    if (range == 0)
        return y1;
    // The same float arithmetic as Rebuild, so that a value and its drawing agree.
    const float dy = static_cast<float>(axis.m_y1 - axis.m_y2) / static_cast<float>(range);
    const float min = static_cast<float>(m_valueAxis.GetMin());
    return y1 - static_cast<int>((static_cast<float>(value) - min) * dy);
}

double Graph::ValueFromY(int y) const
{
    return m_valueAxis.ValueAtOffset(m_valueAxis.AxisLine().m_y1 - y);
}

void Graph::AutoScaleValues(std::int64_t lo, std::int64_t hi)
{
    // The label arithmetic is unsigned: a range reaching below zero would wrap.
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::max(hi, lo);

    m_valueAxis.SetLogarithmic(false);
    m_valueAxis.ClearLabels();
    m_dateAxis.ClearLabels();
    const std::int64_t r = hi - lo;
    char text[32];
    if (r < 5) {
        const float step = r < 1 ? 0.1f : 0.5f;
        m_valueAxis.SetMax(hi + 1);
        m_valueAxis.SetMin(lo);
        // The float step is a little off its decimal value, and that decides the
        // count: 0.1f is above one tenth, so a range of 1 gets 9 steps, not 10.
        const auto n = static_cast<std::int64_t>(static_cast<double>(hi + 1 - lo) / static_cast<double>(step));
        for (std::int64_t i = 0; i <= n; ++i) {
            const float distance = static_cast<float>(i) * step;
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(static_cast<float>(lo) + distance));
            m_valueAxis.AddLabel(distance, text);
        }
        return;
    }
    const std::int64_t c = ValueStep(r);
    const std::int64_t max = c * (hi / c + 1);
    const std::int64_t min = c * (lo / c);
    m_valueAxis.SetMax(max);
    m_valueAxis.SetMin(min);
    const std::int64_t k = (max - min) / c;
    for (std::int64_t i = 0; i <= k; ++i) {
        std::snprintf(text, sizeof text, "%" PRId64, min + i * c);
        m_valueAxis.AddLabel(static_cast<float>(i * c), text);
    }
}

void Graph::AutoScaleLog(double lo, double hi)
{
    const LogScale scale = LogScale::Choose(lo, hi);
    if (scale.ticks.empty()) {
        // Whole units for the linear axis, a wild value held inside what they can count.
        const auto whole = [](double value) {
            constexpr double kLimit = 4611686018427387904.0; // 2^62
            return std::isnan(value) ? std::int64_t{0} : static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
        };
        AutoScaleValues(whole(lo), whole(hi));
        return;
    }
    m_valueAxis.ClearLabels();
    m_dateAxis.ClearLabels();
    m_valueAxis.SetLogarithmic(true);
    m_valueAxis.SetMin(scale.min);
    m_valueAxis.SetMax(scale.max);
    for (const LogScale::Tick& tick : scale.ticks)
        m_valueAxis.AddLabel(static_cast<float>(tick.value - scale.min), tick.text, tick.level);
}

void Graph::AddDateLabel(int position, const std::string& text)
{
    m_dateAxis.AddLabel(static_cast<float>(position), text);
}

void Graph::SetTitlePos(int x, int y)
{
    const int width = m_title.m_right - m_title.m_left;
    const int height = m_title.m_bottom - m_title.m_top;
    m_title.SetRect(x, y, x + width, y + height);
}

void Graph::PlaceTitle(const Canvas& canvas, int x, int y)
{
    SetTitlePos(x, y);
    if (m_title.m_text.empty())
        return;
    const TextExtent extent = canvas.MeasureText(m_title.m_text);
    m_title.SetRect(x, y, x + extent.width, y - extent.height);
}

void Graph::Layout(int cx, int cy)
{
    ApplyLeftMargin();
    m_dateAxis.Layout(cx, cy);
    m_valueAxis.Layout(cx, cy);
    if (m_dataReady)
        Rebuild();
}

void Graph::Resize(int cx, int cy)
{
    m_cx = cx;
    m_cy = cy;
    Layout(cx, cy);
}

float Graph::DateStep() const
{
    const CGraphSegment& date = m_dateAxis.AxisLine();
    return static_cast<float>(date.m_x2 - date.m_x1) / static_cast<float>(m_dateAxis.GetMax() - m_dateAxis.GetMin());
}

void Graph::Rebuild()
{
    // New value labels may need a wider column than the last layout gave them.
    if (ApplyLeftMargin()) {
        m_dateAxis.Layout(m_dateAxis.Cx(), m_dateAxis.Cy());
        m_valueAxis.Layout(m_valueAxis.Cx(), m_valueAxis.Cy());
    }
    if (m_positionCount == 0 || m_valueAxis.GetMax() == m_valueAxis.GetMin())
        return;
    for (CGraphLayer& line : m_lines)
        line.Clear();
    m_boxes.clear();
    m_mainDown.clear();

    const CGraphSegment& value = m_valueAxis.AxisLine();
    const float dx = DateStep();
    const float dy =
        static_cast<float>(value.m_y1 - value.m_y2) / static_cast<float>(m_valueAxis.GetMax() - m_valueAxis.GetMin());
    if (m_crosshairEnabled) {
        PlaceCrosshair(m_crosshairPosition, dx);
        ReportCrosshair();
    }
    // Every line and bar stands on the same x of a position.
    const int x1 = m_dateAxis.AxisLine().m_x1;
    m_positionX.resize(static_cast<std::size_t>(m_positionCount));
    for (int k = 0; k < m_positionCount; ++k)
        m_positionX[static_cast<std::size_t>(k)] = x1 + static_cast<int>(static_cast<float>(k + 1) * dx);
    BuildMain(dx, dy);
    BuildOverlays(dx, dy);
    PlaceValueTag();
}

void Graph::PlaceValueTag()
{
    m_tagRect.reset();
    m_tagDown = false;
    if (!m_tagValue || m_positionCount == 0 || GetSeriesCount() < 1)
        return;
    const std::vector<float>& close = m_series[0].m_values;
    const int last = m_positionCount - 1;
    const bool againstOpen = (m_mode == kModeOpenHighLowClose || m_mode == kModeCandle) && GetSeriesCount() >= 4;
    m_tagDown = againstOpen ? close[last] < m_series[3].m_values[last] : last > 0 && close[last] < close[last - 1];
    const GraphRect plot = PlotRect();
    const int y = YFromValue(*m_tagValue);
    if (y > plot.top || y < plot.bottom)
        return;
    constexpr int kHalfHeight = 9;
    m_tagRect = GraphRect{plot.right + 2, y + kHalfHeight, m_dateAxis.Cx() - 2, y - kHalfHeight};
}

std::string Graph::ValueTagText() const
{
    if (!m_tagValue)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(*m_tagValue));
    return text;
}

void Graph::BuildMain(float dx, float dy)
{
    const int x1 = m_dateAxis.AxisLine().m_x1;
    const int y1 = m_valueAxis.AxisLine().m_y1;
    const float min = static_cast<float>(m_valueAxis.GetMin());
    const int* columns = m_positionX.data();
    const auto xAt = [columns](int k) { return columns[k]; };
    const bool logarithmic = m_valueAxis.IsLogarithmic();
    const CGraphAxis& axis = m_valueAxis;
    const auto yAt = [y1, min, dy, logarithmic, &axis](float v) {
        return logarithmic ? y1 - axis.OffsetOfValue(v) : y1 - static_cast<int>((v - min) * dy);
    };
    const int n = m_positionCount;
    const int seriesCount = GetSeriesCount();

    switch (m_mode) {
    case kModeLine: {
        if (seriesCount < 1)
            return;
        const std::vector<float>& close = m_series[0].m_values;
        m_lines[0].Reserve(JoinedRoom(n, m_dateAxis.AxisLine().m_x2 - x1));
        // The line starts with a short level piece from the value axis to the first day.
        int px = x1 + 1;
        int py = yAt(close[0]);
        JoinedSegments segments(m_lines[0]);
        for (int k = 0; k < n; ++k) {
            const int x = xAt(k);
            const int y = yAt(close[k]);
            segments.Add(px, py, x, y);
            px = x;
            py = y;
        }
        break;
    }
    case kModeBars: {
        // Bars stand on the zero line, which lies above the date axis when the
        // range reaches below zero.
        const int zero = static_cast<int>(dy * -min);
        const int base = m_dateAxis.AxisLine().m_y1 - zero;
        const int bars = std::min({m_barSeriesCount, seriesCount, kLineCount});
        for (int b = 0; b < bars; ++b) {
            const std::vector<float>& values = m_series[b].m_values;
            m_lines[b].Reserve(JoinedRoom(n, m_dateAxis.AxisLine().m_x2 - x1));
            JoinedSegments segments(m_lines[b]);
            for (int k = 0; k < n; ++k) {
                const int x = xAt(k);
                segments.Add(x, base, x, y1 - static_cast<int>(values[k] * dy) - zero);
            }
        }
        break;
    }
    case kModeHighLowClose:
    case kModeOpenHighLowClose:
    case kModeCandle: {
        if (seriesCount < (m_mode == kModeHighLowClose ? 3 : 4))
            return;
        const std::vector<float>& close = m_series[0].m_values;
        const std::vector<float>& high = m_series[1].m_values;
        const std::vector<float>& low = m_series[2].m_values;
        const std::vector<float>* open = m_mode == kModeHighLowClose ? nullptr : &m_series[3].m_values;
        const int halfBody = CandleHalfWidth(dx);
        const int tick = TickLength(dx);
        // A high-low segment a day, and a segment for each of the close and open ticks.
        const std::size_t perDay = m_mode == kModeCandle ? 1 : m_mode == kModeHighLowClose ? 2 : 3;
        m_lines[0].Reserve(perDay * static_cast<std::size_t>(n));
        m_boxes.reserve(m_mode == kModeCandle ? static_cast<std::size_t>(n) : 0);
        int previousX = x1 - 1;
        std::uint8_t previousDown = 0;
        for (int k = 0; k < n; ++k) {
            const int x = xAt(k);
            // Bars with an open are down below it; high-low-close bars below the day before.
            const std::uint8_t down = open ? close[k] < (*open)[k] : k > 0 && close[k] < close[k - 1];
            if (m_mode == kModeCandle) {
                // Days that share a column draw their wicks and their bodies, which are
                // then outline only, onto the same pixels: the days of a column that
                // follow one another in one direction join into one of each. Only days
                // of one direction join, so that each segment keeps its days' flag and
                // looks with up and down colours draw each colour as every day would.
                const bool join = x == previousX && down == previousDown;
                previousX = x;
                previousDown = down;
                if (join)
                    m_lines[0].AddJoined(x, yAt(high[k]), x, yAt(low[k]));
                else
                    m_lines[0].Add(x, yAt(high[k]), x, yAt(low[k]));
                if (m_lines[0].Size() > m_mainDown.size())
                    m_mainDown.push_back(down);
                if (!join || halfBody != 0 || !JoinBody(x, yAt((*open)[k]), yAt(close[k])))
                    m_boxes.emplace_back(x - halfBody, yAt((*open)[k]), x + halfBody, yAt(close[k]),
                                         close[k] < (*open)[k] ? 1 : 0);
                continue;
            }
            m_lines[0].Add(x, yAt(high[k]), x, yAt(low[k]));
            m_mainDown.push_back(down);
            const int yClose = yAt(close[k]);
            m_lines[0].Add(x, yClose, x + tick, yClose);
            m_mainDown.push_back(down);
            if (m_mode == kModeOpenHighLowClose) {
                const int yOpen = yAt((*open)[k]);
                m_lines[0].Add(x, yOpen, x - tick, yOpen);
                m_mainDown.push_back(down);
            }
        }
        break;
    }
    default:
        break;
    }
}

bool Graph::JoinBody(int x, int y1, int y2)
{
    if (m_boxes.empty())
        return false;
    CGraphBox& last = m_boxes.back();
    if (last.m_left != x || last.m_right != x)
        return false;
    const int low = std::min(y1, y2);
    const int high = std::max(y1, y2);
    const int lastLow = std::min(last.m_top, last.m_bottom);
    const int lastHigh = std::max(last.m_top, last.m_bottom);
    if (high < lastLow || lastHigh < low)
        return false;
    // Keeps the first day's direction: a body without inside shows no fill.
    const bool downwards = last.m_top <= last.m_bottom;
    last.m_top = downwards ? std::min(low, lastLow) : std::max(high, lastHigh);
    last.m_bottom = downwards ? std::max(high, lastHigh) : std::min(low, lastLow);
    return true;
}

void Graph::BuildOverlays(float dx, float dy)
{
    const int x1 = m_dateAxis.AxisLine().m_x1;
    const int y1 = m_valueAxis.AxisLine().m_y1;
    const float min = static_cast<float>(m_valueAxis.GetMin());
    const bool bars = m_mode == kModeBars;
    // Bars stand on a zero line, which a logarithmic axis has not: they stay linear.
    const bool logarithmic = m_valueAxis.IsLogarithmic() && !bars;
    const int firstOverlay = bars ? 2 : 4;
    const int* columns = m_positionX.data();
    for (int s = firstOverlay; s < GetSeriesCount(); ++s) {
        const int line = bars ? s : s - 3;
        if (!IsLineShown(line))
            continue;
        const CGraphSeries& series = m_series[s];
        const int first = std::max(series.m_firstPosition, 0);
        if (first >= m_positionCount)
            continue;
        m_lines[line].Reserve(m_lines[line].Size() +
                              JoinedRoom(m_positionCount - first, m_dateAxis.AxisLine().m_x2 - x1));
        // The points first, in a loop of their own that keeps no segment in flight.
        m_pointY.resize(static_cast<std::size_t>(m_positionCount));
        int* ys = m_pointY.data();
        const float* values = series.m_values.data();
        if (logarithmic) {
            for (int k = first; k < m_positionCount; ++k)
                ys[k] = y1 - m_valueAxis.OffsetOfValue(values[k]);
        } else {
            for (int k = first; k < m_positionCount; ++k)
                ys[k] = y1 - static_cast<int>((values[k] - min) * dy);
        }
        JoinedSegments segments(m_lines[line]);
        for (int k = first + 1; k < m_positionCount; ++k)
            segments.Add(columns[k - 1], ys[k - 1], columns[k], ys[k]);
    }
}

void Graph::PlaceCrosshair(int position, float dx)
{
    const CGraphSegment& value = m_valueAxis.AxisLine();
    const int x = m_dateAxis.AxisLine().m_x1 + static_cast<int>(static_cast<float>(position) * dx);
    const int h = std::abs(value.m_y1 - value.m_y2);
    m_crosshair.m_marker.Set(x, value.m_y2, x, value.m_y2 - h);
    m_crosshair.m_strip = {x - 2, value.m_y2 + 1, x + 2, value.m_y2 - h};
}

void Graph::ReportCrosshair()
{
    if (m_crosshairListener)
        m_crosshairListener(m_crosshairPosition);
}

int Graph::PositionFromX(int x) const
{
    const float dx = m_positionCount == 0 ? 1.0f : DateStep();
    const float x1 = static_cast<float>(m_dateAxis.AxisLine().m_x1);
    const int position = static_cast<int>((static_cast<float>(x) - dx / 2 - x1) / dx) + 1;
    // The right edge lies half a step beyond the newest day, which owns it.
    return m_positionCount > 0 ? std::clamp(position, 1, m_positionCount) : position;
}

GraphRect Graph::PlotRect() const
{
    const CGraphSegment& date = m_dateAxis.AxisLine();
    const CGraphSegment& value = m_valueAxis.AxisLine();
    return {date.m_x1, value.m_y2, date.m_x2, value.m_y1};
}

bool Graph::IsInPlotArea(int x, int y) const
{
    const GraphRect plot = PlotRect();
    return plot.left <= x && x <= plot.right && plot.bottom <= y && y <= plot.top;
}

GraphRect Graph::MoveCrosshair(int x)
{
    GraphRect& strip = m_crosshair.m_strip;
    m_crosshair.m_marker.m_x1 = x;
    m_crosshair.m_marker.m_x2 = x;
    const GraphRect repaint{std::min(strip.left, x), strip.top, std::max(strip.right, x), strip.bottom};
    strip.left = x - 2;
    strip.right = x + 2;
    ReportCrosshair();
    return repaint;
}

std::optional<GraphRect> Graph::PressCrosshair(int x, int y)
{
    if (!m_crosshairEnabled || !IsInPlotArea(x, y))
        return std::nullopt;
    m_crosshairPosition = PositionFromX(x);
    return MoveCrosshair(x);
}

GraphRect Graph::DragCrosshair(int x)
{
    const CGraphSegment& date = m_dateAxis.AxisLine();
    x = std::clamp(x, date.m_x1, std::max(date.m_x1, date.m_x2));
    m_crosshairPosition = PositionFromX(x);
    return MoveCrosshair(x);
}

void Graph::Draw(Canvas& canvas) const
{
    // A white background is the page's or the window's own: only another one is painted.
    if (m_look.background != kWhite) {
        const CanvasPen pen = canvas.SelectPen({m_look.background, 1});
        const CanvasBrush brush = canvas.SelectBrush({m_look.background});
        canvas.Rectangle(0, 0, m_dateAxis.Cx(), m_dateAxis.Cy());
        canvas.SelectBrush(brush);
        canvas.SelectPen(pen);
    }
    m_dateAxis.Draw(canvas, m_look);
    m_valueAxis.Draw(canvas, m_look);
    // The value axis does not go below zero, so a series can reach beyond it (a
    // lower band of a crashing stock): nothing of it may cross the axes' labels.
    const GraphRect plot = PlotRect();
    const std::optional<CanvasRect> previousClip =
        canvas.SelectClip(CanvasRect{plot.left, plot.top, plot.right, plot.bottom});
    const bool previousSmoothing = canvas.SelectAntialiasing(m_look.antialiased);
    DrawLines(canvas);
    DrawBodies(canvas);
    canvas.SelectAntialiasing(previousSmoothing);
    canvas.SelectClip(previousClip);
    DrawValueTag(canvas);
    // The title moves right with a widened value-label column, clear of its labels.
    CGraphLabel title = m_title;
    const int widened = std::max(0, m_valueAxis.Left() - m_leftMargin);
    title.SetRect(title.m_left + widened, title.m_top, title.m_right + widened, title.m_bottom);
    const LineColor previousText = canvas.SelectTextColor(m_look.text);
    title.Draw(canvas);
    canvas.SelectTextColor(previousText);
    if (m_crosshairEnabled) {
        const CanvasPen previous = canvas.SelectPen({m_look.crosshair, 1});
        m_crosshair.m_marker.Draw(canvas);
        canvas.SelectPen(previous);
    }
}

void Graph::DrawLines(Canvas& canvas) const
{
    const bool upDown = m_look.upDownColours && !m_mainDown.empty() && m_mainDown.size() == m_lines[0].Size();
    const bool stackedBars = m_mode == kModeBars && std::min({m_barSeriesCount, GetSeriesCount(), kLineCount}) >= 2 &&
                             canvas.CoversWholePixels();
    for (int i = 0; i < kLineCount; ++i) {
        const CGraphLayer& line = m_lines[static_cast<std::size_t>(i)];
        if (i == 0 && stackedBars) {
            DrawBarsBelow(canvas, line, m_lines[1]);
            continue;
        }
        if (i != 0 || !upDown) {
            line.Draw(canvas, m_look.Line(line.m_color));
            continue;
        }
        // Days that closed up, then those that closed down, each in its own pen.
        const CanvasPen previous = canvas.SelectPen({m_look.up, 1});
        for (std::uint8_t down : {std::uint8_t{0}, std::uint8_t{1}}) {
            canvas.SelectPen({down ? m_look.down : m_look.up, 1});
            for (std::size_t s = 0; s < line.Size(); ++s) {
                if (m_mainDown[s] != down)
                    continue;
                const CGraphSegment& segment = line.At(s);
                canvas.Line(segment.m_x1, segment.m_y1, segment.m_x2, segment.m_y2);
            }
        }
        canvas.SelectPen(previous);
    }
}

void Graph::DrawBarsBelow(Canvas& canvas, const CGraphLayer& bars, const CGraphLayer& over) const
{
    // The next layer's bars are drawn right after these and cover what these draw in
    // their column on their side of the zero line: only what stands out of them is
    // drawn (a dense volume pane's two bars a column, twice the pixels otherwise).
    // The row where the two meet is drawn by both, so every pixel that shows stays.
    const CanvasPen previous = canvas.SelectPen({m_look.Line(bars.m_color), 1});
    std::size_t j = 0;
    for (std::size_t i = 0; i < bars.Size(); ++i) {
        const CGraphSegment& bar = bars.At(i);
        while (j < over.Size() && over.At(j).m_x1 < bar.m_x1)
            ++j;
        const bool sameColumn =
            bar.m_x1 == bar.m_x2 && j < over.Size() && over.At(j).m_x1 == bar.m_x1 && over.At(j).m_x2 == bar.m_x1;
        if (!sameColumn) {
            canvas.Line(bar.m_x1, bar.m_y1, bar.m_x2, bar.m_y2);
            continue;
        }
        int low = std::min(bar.m_y1, bar.m_y2);
        int high = std::max(bar.m_y1, bar.m_y2);
        const int overLow = std::min(over.At(j).m_y1, over.At(j).m_y2);
        const int overHigh = std::max(over.At(j).m_y1, over.At(j).m_y2);
        if (overLow <= low && high <= overHigh)
            continue;
        if (overLow <= low && low <= overHigh)
            low = overHigh;
        else if (overLow <= high && high <= overHigh)
            high = overLow;
        const bool upwards = bar.m_y2 >= bar.m_y1;
        canvas.Line(bar.m_x1, upwards ? low : high, bar.m_x2, upwards ? high : low);
    }
    canvas.SelectPen(previous);
}

void Graph::DrawBodies(Canvas& canvas) const
{
    if (m_boxes.empty())
        return;
    const LineColor candle = m_look.Line(m_candleColor);
    const CanvasPen previousPen = canvas.SelectPen({candle, 1});
    for (const CGraphBox& box : m_boxes) {
        if (m_look.upDownColours) {
            // Every body filled, green up and red down.
            const LineColor color = box.m_filled ? m_look.down : m_look.up;
            canvas.SelectPen({color, 1});
            const CanvasBrush previousBrush = canvas.SelectBrush({color});
            canvas.Rectangle(box.m_left, box.m_top, box.m_right, box.m_bottom);
            canvas.SelectBrush(previousBrush);
        } else if (box.m_filled) {
            // A day that closed below its open gets a body filled in the candle colour.
            const CanvasBrush previousBrush = canvas.SelectBrush({candle});
            canvas.Rectangle(box.m_left, box.m_top, box.m_right, box.m_bottom);
            canvas.SelectBrush(previousBrush);
        } else if (m_look.background != kWhite) {
            // An open body shows the window through it, not the page's white.
            const CanvasBrush previousBrush = canvas.SelectBrush({m_look.background});
            canvas.Rectangle(box.m_left, box.m_top, box.m_right, box.m_bottom);
            canvas.SelectBrush(previousBrush);
        } else {
            canvas.Rectangle(box.m_left, box.m_top, box.m_right, box.m_bottom);
        }
    }
    canvas.SelectPen(previousPen);
}

void Graph::DrawValueTag(Canvas& canvas) const
{
    if (!m_look.lastValueTag || !m_tagRect)
        return;
    const GraphRect& tag = *m_tagRect;
    const LineColor fill = m_look.upDownColours ? (m_tagDown ? m_look.down : m_look.up) : m_look.Line(GetLineColor(0));
    const CanvasPen previousPen = canvas.SelectPen({fill, 1});
    const CanvasBrush previousBrush = canvas.SelectBrush({fill});
    canvas.Rectangle(tag.left, tag.top, tag.right, tag.bottom);
    canvas.SelectBrush(previousBrush);
    canvas.SelectPen(previousPen);
    // Dark text on a light tag, white on a dark one.
    const int luminance = (299 * fill.red + 587 * fill.green + 114 * fill.blue) / 1000;
    const LineColor previousText = canvas.SelectTextColor(luminance > 150 ? LineColor{0, 0, 0} : kWhite);
    constexpr int kPadding = 3;
    const std::string text = FitNumberText(ValueTagText(), tag.right - tag.left - 2 * kPadding,
                                           [&canvas](const std::string& t) { return canvas.MeasureText(t); });
    canvas.Text(text, tag.left + kPadding, tag.top - 1, tag.right - kPadding, tag.bottom, kTextLeft);
    canvas.SelectTextColor(previousText);
}

} // namespace crv
