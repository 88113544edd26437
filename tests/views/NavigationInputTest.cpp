#include "views/NavigationInput.h"

#include <gtest/gtest.h>

#include <cmath>

using crv::NavigationAction;
using crv::NavigationKey;
using crv::NavigationKind;

TEST(NavigationInput, KeysMoveByABarJumpToTheEndsAndZoomAroundTheNewestBar)
{
    const struct {
        NavigationKey key;
        NavigationAction action;
    } cases[] = {
        {NavigationKey::Left, {NavigationKind::Pan, -1}},
        {NavigationKey::Right, {NavigationKind::Pan, 1}},
        {NavigationKey::Home, {NavigationKind::Oldest}},
        {NavigationKey::End, {NavigationKind::Newest}},
        {NavigationKey::ZoomIn, {NavigationKind::Zoom, 0, -1, crv::kZoomStep}},
        {NavigationKey::ZoomOut, {NavigationKind::Zoom, 0, -1, 1.0 / crv::kZoomStep}},
        {NavigationKey::Other, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::ActionForKey(c.key), c.action) << static_cast<int>(c.key);
}

TEST(NavigationInput, WheelZoomsAroundThePositionUnderTheMouseByNotches)
{
    const struct {
        int delta;
        double factor;
    } cases[] = {
        {120, 0.8},           // one notch away from the user: shorter window
        {-120, 1.25},         // towards the user: longer
        {240, 0.64},          // two notches in one event
        {60, std::sqrt(0.8)}, // half a notch from a touchpad: half a step
    };
    for (const auto& c : cases) {
        const NavigationAction action = crv::ActionForWheel(c.delta, 17);
        EXPECT_EQ(action.kind, NavigationKind::Zoom) << c.delta;
        EXPECT_EQ(action.bar, 17) << c.delta;
        EXPECT_NEAR(action.factor, c.factor, 1e-12) << c.delta;
    }
    // Horizontal-only wheel events arrive with no vertical turn.
    EXPECT_EQ(crv::ActionForWheel(0, 17).kind, NavigationKind::None);
}

TEST(NavigationInput, DragOfWholeBarsPansTheOtherWay)
{
    const struct {
        double pixels;
        double perBar;
        int pan;
    } cases[] = {
        {0, 4, 0},        {1.9, 4, 0},  // less than half a bar
        {2, 4, -1},       {-2, 4, 1},   // half a bar counts
        {40, 4, -10},     {-41, 4, 10}, // to the right: older bars come in
        {100, 0.5, -200},               // more bars than pixels on long windows
        {10, 0, 0},       {10, -3, 0},  // no plot to measure against
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::PanForDrag(c.pixels, c.perBar), c.pan) << c.pixels << " / " << c.perBar;
}

TEST(NavigationInput, DragPanMovesByTheBarsGainedSinceTheLastMove)
{
    crv::DragPan drag;
    EXPECT_EQ(drag.Move(50), 0); // no press: nothing

    drag.Begin(100, 5);
    EXPECT_TRUE(drag.IsActive());
    const struct {
        double x;
        int step;
    } moves[] = {
        {101, 0},
        {110, -2},
        {111, 0},
        {130, -4},
        // Back past the press: the steps add up to the pan since the press (+3).
        {85, 9},
    };
    int total = 0;
    for (const auto& m : moves) {
        const int step = drag.Move(m.x);
        EXPECT_EQ(step, m.step) << m.x;
        total += step;
    }
    EXPECT_EQ(total, 3);
    drag.End();
    EXPECT_FALSE(drag.IsActive());
    EXPECT_EQ(drag.Move(200), 0);
}

TEST(NavigationInput, SmallWheelTurnsAddUpToAZoomAndADirectionChangeStartsAfresh)
{
    crv::WheelZoom wheel;
    EXPECT_EQ(wheel.Turn(10, 5).kind, NavigationKind::None);
    EXPECT_EQ(wheel.Turn(10, 5).kind, NavigationKind::None);
    const NavigationAction zoom = wheel.Turn(10, 6);
    EXPECT_EQ(zoom.kind, NavigationKind::Zoom);
    EXPECT_EQ(zoom.bar, 6);
    EXPECT_NEAR(zoom.factor, std::pow(crv::kZoomStep, 0.25), 1e-12);
    // Nothing is kept after a zoom, and a turn back drops the small turns before it.
    EXPECT_EQ(wheel.Turn(20, 5).kind, NavigationKind::None);
    EXPECT_EQ(wheel.Turn(-20, 5).kind, NavigationKind::None);
    EXPECT_EQ(wheel.Turn(-10, 5).kind, NavigationKind::Zoom);
    // A mouse wheel's notch zooms at once.
    EXPECT_NEAR(wheel.Turn(120, 0).factor, crv::kZoomStep, 1e-12);
}

TEST(NavigationInput, ActionsOnARangeOfAHundredBars)
{
    using crv::BarRange;
    const BarRange range{40, 59}; // 20 bars in a history of 100
    const struct {
        const char* what;
        NavigationAction action;
        BarRange expected;
    } cases[] = {
        {"left arrow", crv::ActionForKey(NavigationKey::Left), {39, 58}},
        {"right arrow", crv::ActionForKey(NavigationKey::Right), {41, 60}},
        {"drag 10 bars right", {NavigationKind::Pan, -10}, {30, 49}},
        {"pan past the newest bar stops there", {NavigationKind::Pan, 70}, {80, 99}},
        {"home", crv::ActionForKey(NavigationKey::Home), {0, 19}},
        {"end", crv::ActionForKey(NavigationKey::End), {80, 99}},
        // 20 * 0.8 = 16 bars; the newest bar shown stays the newest.
        {"plus", crv::ActionForKey(NavigationKey::ZoomIn), {44, 59}},
        {"minus", crv::ActionForKey(NavigationKey::ZoomOut), {35, 59}},
        // Around the first bar: it stays first.
        {"wheel over the first bar", crv::ActionForWheel(120, 0), {40, 55}},
        // Around the middle bar (position 10 of 0..19, bar 50): 16 bars keep it near the middle.
        {"wheel over bar 50", crv::ActionForWheel(120, 10), {42, 57}},
        {"no action", {}, range},
        {"span is the chart's", {NavigationKind::Span}, range},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::ApplyNavigation(c.action, range, 100), c.expected) << c.what;
}
