#include "graph/GraphAxis.h"

#include "graph/Canvas.h"
#include "graph/ChartLook.h"
#include "graph/CompactNumber.h"

#include <algorithm>
#include <cmath>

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
    UpdateLogFactor();
    ReplaceLabels();
}

void CGraphAxis::SetMax(double max)
{
    m_max = max;
    UpdateLogFactor();
    ReplaceLabels();
}

void CGraphAxis::SetMin(double min)
{
    m_min = min;
    UpdateLogFactor();
}

void CGraphAxis::UpdateLogFactor()
{
    const bool scaled = m_logarithmic && m_min > 0 && m_max > m_min;
    m_logMin = scaled ? std::log(m_min) : 0;
    m_logRange = scaled ? std::log(m_max) - m_logMin : 0;
}

int CGraphAxis::Length() const
{
    return m_orientation == kHorizontal ? m_line.m_x2 - m_line.m_x1 : m_line.m_y1 - m_line.m_y2;
}

float CGraphAxis::Scale() const
{
    if (m_max == m_min)
        return 0.0f;
    return static_cast<float>(Length()) / static_cast<float>(m_max - m_min);
}

int CGraphAxis::Offset(double distance) const
{
    if (!m_logarithmic)
        return static_cast<int>(Scale() * static_cast<float>(distance));
    return OffsetOfValue(m_min + distance);
}

double CGraphAxis::ValueAtOffset(int offset) const
{
    const int length = Length();
    if (m_max == m_min || length == 0)
        return m_min;
    const double fraction = static_cast<double>(offset) / length;
    if (m_logarithmic && m_min > 0 && m_max > m_min)
        return m_min * std::pow(m_max / m_min, fraction);
    return m_min + fraction * (m_max - m_min);
}

void CGraphAxis::AddLabel(float distance, const std::string& text, int level)
{
    if (m_max == 0)
        return;
    const int offset = Offset(distance);
    auto tick = std::make_unique<CGraphTick>(distance, text,
                                             m_orientation == kHorizontal ? crv::kTextCenter : crv::kTextRight, level);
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
    for (std::size_t i = 0; i < m_ticks.size(); ++i) {
        CGraphTick& tick = *m_ticks[i];
        PlaceLabel(tick, m_grid.At(i), Offset(tick.m_distance));
    }
}

std::string CGraphAxis::ShownText(const std::string& text, const crv::Canvas& canvas) const
{
    if (m_labelRoom <= 0)
        return text;
    return crv::FitNumberText(text, m_labelRoom, [&canvas](const std::string& t) { return canvas.MeasureText(t); });
}

std::vector<bool> CGraphAxis::ShownLabels(const crv::Canvas& canvas) const
{
    // The extent of each text shown so far along the axis: across for the date
    // axis (centred on its tick), downwards from the rectangle's top for values.
    struct Extent {
        int low;
        int high;
    };
    const int gap = m_orientation == kHorizontal ? kLabelGap : 0;
    const auto overlap = [gap](const Extent& a, const Extent& b) {
        return a.low < b.high + gap && b.low < a.high + gap;
    };
    const auto extentOf = [&](const CGraphLabel& label) {
        const crv::TextExtent size = canvas.MeasureText(ShownText(label.m_text, canvas));
        if (m_orientation == kHorizontal) {
            const int centre = (label.m_left + label.m_right) / 2;
            return Extent{centre - size.width / 2, centre + (size.width + 1) / 2};
        }
        return Extent{label.m_top - size.height, label.m_top};
    };

    std::vector<Extent> taken;
    std::vector<bool> shown(m_ticks.size(), true);
    // Labels always wanted, one by one in the order added.
    for (std::size_t i = 0; i < m_ticks.size(); ++i) {
        const CGraphLabel& label = m_ticks[i]->m_label;
        // An empty label shows only its grid line and crowds nothing.
        if (m_ticks[i]->m_level != 0 || label.m_text.empty())
            continue;
        const Extent extent = extentOf(label);
        for (const Extent& other : taken)
            if (overlap(extent, other))
                shown[i] = false;
        if (shown[i])
            taken.push_back(extent);
    }
    // The finer levels, each whole or not at all: a ladder with holes in it would
    // read as uneven steps.
    int finest = 0;
    for (const auto& tick : m_ticks)
        finest = std::max(finest, tick->m_level);
    bool crowded = false;
    for (int level = 1; level <= finest; ++level) {
        std::vector<Extent> extents;
        for (const auto& tick : m_ticks)
            if (tick->m_level == level && !tick->m_label.m_text.empty())
                extents.push_back(extentOf(tick->m_label));
        for (std::size_t a = 0; a < extents.size() && !crowded; ++a) {
            for (const Extent& other : taken)
                crowded = crowded || overlap(extents[a], other);
            for (std::size_t b = a + 1; b < extents.size(); ++b)
                crowded = crowded || overlap(extents[a], extents[b]);
        }
        for (std::size_t i = 0; i < m_ticks.size(); ++i)
            if (m_ticks[i]->m_level == level)
                shown[i] = !crowded;
        if (!crowded)
            taken.insert(taken.end(), extents.begin(), extents.end());
    }
    return shown;
}

void CGraphAxis::Draw(crv::Canvas& canvas) const
{
    Draw(canvas, crv::ChartLook::Classic());
}

void CGraphAxis::Draw(crv::Canvas& canvas, const crv::ChartLook& look) const
{
    const crv::CanvasPen previous = canvas.SelectPen({look.axis, 1});
    const crv::LineColor previousText = canvas.SelectTextColor(look.text);
    m_line.Draw(canvas);
    // A label whose text would run into one already drawn is left out whole, with
    // its tick and grid line: the labels that stay still mark their own places.
    const std::vector<bool> shown = ShownLabels(canvas);
    for (std::size_t i = 0; i < m_ticks.size(); ++i) {
        if (!shown[i])
            continue;
        const CGraphTick& tick = *m_ticks[i];
        tick.CGraphSegment::Draw(canvas);
        CGraphLabel label = tick.m_label;
        label.m_text = ShownText(label.m_text, canvas);
        label.Draw(canvas);
    }
    canvas.SelectPen({look.grid, 1});
    for (std::size_t i = 0; i < m_grid.Size() && i < shown.size(); ++i) {
        if (!shown[i])
            continue;
        const CGraphSegment& line = m_grid.At(i);
        canvas.Line(line.m_x1, line.m_y1, line.m_x2, line.m_y2);
    }
    canvas.SelectTextColor(previousText);
    canvas.SelectPen(previous);
}
