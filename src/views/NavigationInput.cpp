#include "views/NavigationInput.h"

#include <cmath>

namespace crv {

NavigationAction ActionForKey(NavigationKey key)
{
    switch (key) {
    case NavigationKey::Left:
        return {NavigationKind::Pan, -1};
    case NavigationKey::Right:
        return {NavigationKind::Pan, 1};
    case NavigationKey::Home:
        return {NavigationKind::Oldest};
    case NavigationKey::End:
        return {NavigationKind::Newest};
    case NavigationKey::ZoomIn:
        return {NavigationKind::Zoom, 0, -1, kZoomStep};
    case NavigationKey::ZoomOut:
        return {NavigationKind::Zoom, 0, -1, 1.0 / kZoomStep};
    case NavigationKey::Other:
        break;
    }
    return {};
}

NavigationAction ActionForWheel(int angleDelta, int position)
{
    if (angleDelta == 0)
        return {};
    const double notches = static_cast<double>(angleDelta) / kWheelNotch;
    return {NavigationKind::Zoom, 0, position, std::pow(kZoomStep, notches)};
}

NavigationAction WheelZoom::Turn(int angleDelta, int position)
{
    // A turn back the other way drops what was kept of the first direction.
    if ((m_pending > 0 && angleDelta < 0) || (m_pending < 0 && angleDelta > 0))
        m_pending = 0;
    m_pending += angleDelta;
    if (m_pending > -kSmallestWheelTurn && m_pending < kSmallestWheelTurn)
        return {};
    const NavigationAction action = ActionForWheel(m_pending, position);
    m_pending = 0;
    return action;
}

BarRange ApplyNavigation(const NavigationAction& action, BarRange range, int barCount)
{
    switch (action.kind) {
    case NavigationKind::Pan:
        return PanRange(range, action.bars, barCount);
    case NavigationKind::Zoom: {
        const int anchor = action.bar < 0 ? range.m_last : range.m_first + action.bar;
        return ZoomRange(range, anchor, action.factor, barCount);
    }
    case NavigationKind::Oldest:
        return OldestEnd(range, barCount);
    case NavigationKind::Newest:
        return NewestEnd(range, barCount);
    case NavigationKind::None:
    case NavigationKind::Span:
        break;
    }
    return range;
}

int PanForDrag(double pixels, double pixelsPerBar)
{
    if (!(pixelsPerBar > 0) || !std::isfinite(pixels))
        return 0;
    return -static_cast<int>(std::lround(pixels / pixelsPerBar));
}

void DragPan::Begin(double x, double pixelsPerBar)
{
    m_active = true;
    m_startX = x;
    m_pixelsPerBar = pixelsPerBar;
    m_lastPan = 0;
}

int DragPan::Move(double x)
{
    if (!m_active)
        return 0;
    const int pan = PanForDrag(x - m_startX, m_pixelsPerBar);
    const int step = pan - m_lastPan;
    m_lastPan = pan;
    return step;
}

} // namespace crv
