#pragma once

#include <string>

class Profile;

// A window's normal-position rectangle in screen (or MDI area) pixels.
struct CPlacementRect {
    int left = 10;
    int top = 10;
    int right = 500;
    int bottom = 400;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const CPlacementRect&, const CPlacementRect&) = default;
};

// The rectangle used when none was stored.
constexpr CPlacementRect kDefaultPlacementRect{10, 10, 500, 400};

// "%04d %04d %04d %04d" of left, top, right, bottom. Values wider than four
// characters simply make their field wider; the reader below copes with that.
std::string FormatPlacementRect(const CPlacementRect& rect);

// Reads the "Rect" text. Empty text gives kDefaultPlacementRect. The four numbers
// are read as blank-separated fields, which for the four-character form gives the
// same numbers as reading at offsets 0, 5, 10 and 15, and keeps wider numbers
// intact. Text that does not hold four whole numbers also gives the default.
CPlacementRect ParsePlacementRect(const std::string& text);

// How a window stands when its placement is recorded or restored.
enum class ShowState { Normal, Minimized, Maximized, Hidden };

// The "icon" and "max" profile values of a placement.
struct CPlacementFlags {
    int icon = 0;
    int max = 1;
    friend bool operator==(const CPlacementFlags&, const CPlacementFlags&) = default;
};

// Recording: normal gives 0/0, maximised 0/1, minimised 1 and max 1 only when the
// window restores to maximised. A hidden window is recorded as normal.
CPlacementFlags FlagsFromShowState(ShowState state, bool restoresToMaximized);

// Restoring: icon wins (minimised, restoring to maximised when max is set), then max.
struct CStartupShow {
    ShowState show = ShowState::Maximized;
    bool restoreToMaximized = true;
    friend bool operator==(const CStartupShow&, const CStartupShow&) = default;
};
CStartupShow StartupShowFromFlags(const CPlacementFlags& flags);

// One window's recorded placement: "Rect", "icon" and "max" of a profile section.
struct CWindowPlacementRecord {
    CPlacementRect rect;
    CPlacementFlags flags;
    friend bool operator==(const CWindowPlacementRecord&, const CWindowPlacementRecord&) = default;
};

// Missing keys give the defaults: the default rectangle, icon 0, max 1.
CWindowPlacementRecord ReadPlacement(const Profile& profile, const std::string& section);
// Writes "Rect", "icon" and "max". Returns false when a write failed.
bool WritePlacement(Profile& profile, const std::string& section, const CWindowPlacementRecord& record);
