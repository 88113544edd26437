#include "graph/GraphAxis.h"

#include "graph/Canvas.h"

namespace {

constexpr crv::LineColor kGridColor{127, 127, 127};
// Room left between two date labels, so that month names do not run together.
constexpr int kLabelGap = 4;

} // namespace

CGraphAxis::CGraphAxis(int orientation) : m_orientation(orientation), m_grid(kGridColor, 1) {}

void CGraphAxis::Layout(int cx, int cy)
{
    m_cx = cx;
    m_cy = cy;
    m_line.m_x1 = m_left;
    m_line.m_y1 = cy - m_bottom;
    if (m_orientation == kHorizontal) {
        m_line.m_x2 = cx - m_right;
        m_line.m_y2 = m_line.m_y1;
    } else {
        m_line.m_x2 = m_left;
        m_line.m_y2 = m_top;
    }
    ReplaceLabels();
}

void CGraphAxis::SetMax(double max)
{
    m_max = max;
    ReplaceLabels();
}

void CGraphAxis::SetMin(double min)
{
    m_min = min;
}

float CGraphAxis::Scale() const
{
    if (m_max == m_min)
        return 0.0f;
    const int length = m_orientation == kHorizontal ? m_line.m_x2 - m_line.m_x1 : m_line.m_y1 - m_line.m_y2;
    return static_cast<float>(length) / static_cast<float>(m_max - m_min);
}

void CGraphAxis::AddLabel(float distance, const std::string& text)
{
    if (m_max == 0)
        return;
    const int offset = static_cast<int>(Scale() * distance);
    CGraphTick& tick =
        m_ticks.emplace_back(distance, text, m_orientation == kHorizontal ? crv::kTextCenter : crv::kTextRight);
    m_grid.Add(0, 0, 0, 0);
    PlaceLabel(tick, m_grid.At(m_grid.Size() - 1), offset);
}

void CGraphAxis::ClearLabels()
{
    m_ticks.clear();
    m_grid.Clear();
}

void CGraphAxis::PlaceLabel(CGraphTick& tick, CGraphSegment& gridLine, int offset) const
{
    const int x1 = m_line.m_x1;
    const int y1 = m_line.m_y1;
    if (m_orientation == kHorizontal) {
        const int x = x1 + offset;
        tick.Set(x, y1, x, y1 - 5);
        tick.m_label.SetRect(x - 25, y1 - 7, x + 25, y1 - 57);
        gridLine.Set(x, y1 + 1, x, m_top);
    } else {
        const int y = y1 - offset;
        tick.Set(x1, y, x1 - 5, y);
        tick.m_label.SetRect(0, y + 10, x1 - 7, y - 10);
        // A label at the axis minimum sits on the date axis: its grid line would
        // hide that axis, so it shrinks to a point that shows nothing.
        gridLine.Set(x1 + 1, y, offset == 0 ? x1 + 1 : m_cx - m_right, y);
    }
}

void CGraphAxis::ReplaceLabels()
{
    if (m_orientation == kHorizontal ? m_max == m_min : m_max == 0)
        return;
    const float scale = Scale();
    for (std::size_t i = 0; i < m_ticks.size(); ++i) {
        CGraphTick& tick = m_ticks[i];
        PlaceLabel(tick, m_grid.At(i), static_cast<int>(scale * tick.m_distance));
    }
}

std::vector<bool> CGraphAxis::ShownLabels(const crv::Canvas& canvas) const
{
    // The extent of each text shown so far along the axis: across for the date
    // axis (centred on its tick), downwards from the rectangle's top for values.
    struct Extent {
        int low;
        int high;
    };
    std::vector<Extent> taken;
    taken.reserve(m_ticks.size());
    std::vector<bool> shown(m_ticks.size(), true);
    for (std::size_t i = 0; i < m_ticks.size(); ++i) {
        const CGraphLabel& label = m_ticks[i].m_label;
        // An empty label shows only its grid line and crowds nothing.
        if (label.m_text.empty())
            continue;
        const crv::TextExtent size = canvas.MeasureText(label.m_text);
        Extent extent{};
        int gap = 0;
        if (m_orientation == kHorizontal) {
            const int centre = (label.m_left + label.m_right) / 2;
            extent = {centre - size.width / 2, centre + (size.width + 1) / 2};
            gap = kLabelGap;
        } else {
            extent = {label.m_top - size.height, label.m_top};
        }
        for (const Extent& other : taken)
            if (extent.low < other.high + gap && other.low < extent.high + gap)
                shown[i] = false;
        if (shown[i])
            taken.push_back(extent);
    }
    return shown;
}

void CGraphAxis::Draw(crv::Canvas& canvas) const
{
    m_line.Draw(canvas);
    // A label whose text would run into one already drawn is left out whole, with
    // its tick and grid line: the labels that stay still mark their own places.
    const std::vector<bool> shown = ShownLabels(canvas);
    for (std::size_t i = 0; i < m_ticks.size(); ++i)
        if (shown[i])
            m_ticks[i].Draw(canvas);
    const crv::CanvasPen previous = canvas.SelectPen({m_grid.m_color, 1});
    for (std::size_t i = 0; i < m_grid.Size() && i < shown.size(); ++i) {
        if (!shown[i])
            continue;
        const CGraphSegment& line = m_grid.At(i);
        canvas.Line(line.m_x1, line.m_y1, line.m_x2, line.m_y2);
    }
    canvas.SelectPen(previous);
}
