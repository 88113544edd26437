#pragma once

#include <string>

namespace crv {
class Profile;

// A window's normal-position rectangle in screen (or MDI area) pixels.
struct PlacementRect {
    int left = 10;
    int top = 10;
    int right = 500;
    int bottom = 400;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const PlacementRect&, const PlacementRect&) = default;
};

// The rectangle used when none was stored.
constexpr PlacementRect kDefaultPlacementRect{10, 10, 500, 400};

// "%04d %04d %04d %04d" of left, top, right, bottom. Values wider than four
// characters simply make their field wider; the reader below copes with that.
std::string FormatPlacementRect(const PlacementRect& rect);

// Reads the "Rect" text. Empty text gives kDefaultPlacementRect. The four numbers
// are read as blank-separated fields, which for the four-character form gives the
// same numbers as reading at offsets 0, 5, 10 and 15, and keeps wider numbers
// intact. Text that does not hold four whole numbers also gives the default.
PlacementRect ParsePlacementRect(const std::string& text);

// How a window stands when its placement is recorded or restored.
enum class ShowState { Normal, Minimized, Maximized, Hidden };

// The "icon" and "max" profile values of a placement.
struct PlacementFlags {
    int icon = 0;
    int max = 1;
    friend bool operator==(const PlacementFlags&, const PlacementFlags&) = default;
};

// Recording: normal gives 0/0, maximised 0/1, minimised 1 and max 1 only when the
// window restores to maximised. A hidden window is recorded as normal.
PlacementFlags FlagsFromShowState(ShowState state, bool restoresToMaximized);

// Restoring: icon wins (minimised, restoring to maximised when max is set), then max.
struct StartupShow {
    ShowState show = ShowState::Maximized;
    bool restoreToMaximized = true;
    friend bool operator==(const StartupShow&, const StartupShow&) = default;
};
StartupShow StartupShowFromFlags(const PlacementFlags& flags);

// One window's recorded placement: "Rect", "icon" and "max" of a profile section.
struct WindowPlacementRecord {
    PlacementRect rect;
    PlacementFlags flags;
    friend bool operator==(const WindowPlacementRecord&, const WindowPlacementRecord&) = default;
};

// Missing keys give the defaults: the default rectangle, icon 0, max 1.
WindowPlacementRecord ReadPlacement(const Profile& profile, const std::string& section);
// Writes "Rect", "icon" and "max". Returns false when a write failed.
bool WritePlacement(Profile& profile, const std::string& section, const WindowPlacementRecord& record);

} // namespace crv
