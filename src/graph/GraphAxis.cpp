#include "graph/GraphAxis.h"

#include "graph/Canvas.h"

namespace {

constexpr CLineColor kGridColor{127, 127, 127};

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
    auto tick =
        std::make_unique<CGraphTick>(distance, text, m_orientation == kHorizontal ? crv::kTextCenter : crv::kTextRight);
    m_grid.Add(0, 0, 0, 0);
    PlaceLabel(*tick, m_grid.At(m_grid.Size() - 1), offset);
    m_ticks.push_back(std::move(tick));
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
        CGraphTick& tick = *m_ticks[i];
        PlaceLabel(tick, m_grid.At(i), static_cast<int>(scale * tick.m_distance));
    }
}

void CGraphAxis::Draw(crv::Canvas& canvas) const
{
    m_line.Draw(canvas);
    for (const auto& tick : m_ticks)
        tick->Draw(canvas);
    m_grid.Draw(canvas);
}
