#include "shell/WindowPlacement.h"

#include "settings/Profile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace crv {

std::string FormatPlacementRect(const PlacementRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

PlacementRect ParsePlacementRect(const std::string& text)
{
    if (text.empty())
        return kDefaultPlacementRect;
    int values[4];
    const char* cursor = text.c_str();
    for (int& value : values) {
        while (*cursor == ' ')
            ++cursor;
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(cursor, &end, 10);
        const bool fieldEnds = *end == ' ' || *end == '\0';
        if (end == cursor || !fieldEnds || errno == ERANGE || number < INT_MIN || number > INT_MAX)
            return kDefaultPlacementRect;
        value = static_cast<int>(number);
        cursor = end;
    }
    while (*cursor == ' ')
        ++cursor;
    if (*cursor != '\0')
        return kDefaultPlacementRect;
    return {values[0], values[1], values[2], values[3]};
}

PlacementFlags FlagsFromShowState(ShowState state, bool restoresToMaximized)
{
    switch (state) {
    case ShowState::Maximized:
        return {0, 1};
    case ShowState::Minimized:
        return {1, restoresToMaximized ? 1 : 0};
    case ShowState::Normal:
    case ShowState::Hidden:
        break;
    }
    return {0, 0};
}

StartupShow StartupShowFromFlags(const PlacementFlags& flags)
{
    if (flags.icon != 0)
        return {ShowState::Minimized, flags.max != 0};
    if (flags.max != 0)
        return {ShowState::Maximized, true};
    return {ShowState::Normal, false};
}

WindowPlacementRecord ReadPlacement(const Profile& profile, const std::string& section)
{
    WindowPlacementRecord record;
    record.rect = ParsePlacementRect(profile.GetString(section, "Rect", ""));
    record.flags.icon = profile.GetInt(section, "icon", 0);
    record.flags.max = profile.GetInt(section, "max", 1);
    return record;
}

bool WritePlacement(Profile& profile, const std::string& section, const WindowPlacementRecord& record)
{
    bool ok = profile.WriteString(section, "Rect", FormatPlacementRect(record.rect));
    ok = profile.WriteInt(section, "icon", record.flags.icon) && ok;
    ok = profile.WriteInt(section, "max", record.flags.max) && ok;
    return ok;
}

} // namespace crv
