#pragma once

#include "views/ChartWindow.h"

namespace crv {

// What the mouse and the keys ask of a chart's visible window, worked out from the
// plain numbers of an event so that the panes' widgets only pass them on.

// The keys that move the window; every other key is Other.
enum class NavigationKey { Other, Left, Right, Home, End, ZoomIn, ZoomOut };

enum class NavigationKind {
    None,
    // Move the window by `bars` (negative: towards older bars), keeping its length.
    Pan,
    // Scale the window's length by `factor` (below 1 zooms in) around `bar`, the
    // 0-based position in the window that stays where it is; -1 stands for the
    // newest bar shown.
    Zoom,
    // The same length at the oldest or at the newest bar of the history.
    Oldest,
    Newest,
    // Back to the window of the chart's time span.
    Span,
};

struct NavigationAction {
    NavigationKind kind = NavigationKind::None;
    int bars = 0;
    int bar = -1;
    double factor = 1.0;
    friend bool operator==(const NavigationAction&, const NavigationAction&) = default;
};

// One wheel notch, one + or − key: the window becomes this much shorter (or longer
// by its inverse).
inline constexpr double kZoomStep = 0.8;
// Wheel units of one notch.
inline constexpr int kWheelNotch = 120;

// Left and Right move by a bar, Home and End jump to the ends, + and − zoom around
// the newest bar shown.
NavigationAction ActionForKey(NavigationKey key);

// A turn of the wheel by angleDelta units (120 a notch, positive away from the user,
// which zooms in) over the 0-based position `position`. Fractions of a notch, as
// touchpads send them, zoom by the same fraction of a step.
NavigationAction ActionForWheel(int angleDelta, int position);

// Wheel turns of less than this many units are kept until they add up to it, so that
// a touchpad's stream of small turns zooms at the pace of a wheel.
inline constexpr int kSmallestWheelTurn = kWheelNotch / 4;

// Adds up the turns of the wheel.
class WheelZoom {
public:
    // A turn over the 0-based position `position`: the zoom for the turns so far once
    // they reach kSmallestWheelTurn in one direction, else nothing yet.
    NavigationAction Turn(int angleDelta, int position);

private:
    int m_pending = 0;
};

// The bars an action shows, from `range` in a history of barCount bars. None and Span
// keep the range (the span is the chart's to set).
BarRange ApplyNavigation(const NavigationAction& action, BarRange range, int barCount);

// Bars a drag of `pixels` (positive: to the right) has moved the chart by, when one
// bar is pixelsPerBar wide. Dragging to the right brings older bars in, so the window
// moves the other way: the result is the pan, negative for a drag to the right. A
// drag of less than half a bar moves nothing.
int PanForDrag(double pixels, double pixelsPerBar);

// Follows one drag from the press to the release, in whole bars.
class DragPan {
public:
    // A press at x (pixels) with bars pixelsPerBar wide.
    void Begin(double x, double pixelsPerBar);
    // The pan for the mouse now at x, since the last move (or the press): the window
    // moves by it, so that the bar under the press stays under the mouse.
    int Move(double x);
    void End() { m_active = false; }
    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
    double m_startX = 0;
    double m_pixelsPerBar = 1;
    int m_lastPan = 0;
};

} // namespace crv
