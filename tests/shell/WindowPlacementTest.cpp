#include "shell/WindowPlacement.h"
#include "settings/MemoryProfile.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, RectTextRoundTripsAndKeepsTheFourCharacterForm)
{
    const struct {
        crv::PlacementRect rect;
        const char* text;
    } cases[] = {
        {{10, 10, 500, 400}, "0010 0010 0500 0400"},
        {{0, 0, 1280, 800}, "0000 0000 1280 0800"},
        {{-8, -8, 1928, 1048}, "-008 -008 1928 1048"},
        {{-999, 5, 9999, 9999}, "-999 0005 9999 9999"},
        // Coordinates wider than four characters widen their own field only.
        {{10000, 20, 12000, 900}, "10000 0020 12000 0900"},
        {{-1000, -2000, 0, 3}, "-1000 -2000 0000 0003"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPlacementRect(c.rect), c.text);
        EXPECT_EQ(crv::ParsePlacementRect(c.text), c.rect) << c.text;
    }
}

TEST(WindowPlacement, UnreadableRectTextGivesTheDefaultRectangle)
{
    for (const char* text : {"", "abc", "0010 0010 0500", "0010 0010 0500 0400 0007", "0010,0010,0500,0400",
                             "0010 0010 0500 04x0", "99999999999 0 0 0"})
        EXPECT_EQ(crv::ParsePlacementRect(text), crv::kDefaultPlacementRect) << '"' << text << '"';
}

TEST(WindowPlacement, ShowStatesMapToIconAndMaxAndBack)
{
    const struct {
        crv::ShowState state;
        bool restoresToMaximized;
        crv::PlacementFlags flags;
        crv::StartupShow restored;
    } cases[] = {
        {crv::ShowState::Normal, false, {0, 0}, {crv::ShowState::Normal, false}},
        {crv::ShowState::Normal, true, {0, 0}, {crv::ShowState::Normal, false}},
        {crv::ShowState::Maximized, false, {0, 1}, {crv::ShowState::Maximized, true}},
        {crv::ShowState::Minimized, false, {1, 0}, {crv::ShowState::Minimized, false}},
        // Minimised from the maximised state comes back maximised.
        {crv::ShowState::Minimized, true, {1, 1}, {crv::ShowState::Minimized, true}},
        {crv::ShowState::Hidden, true, {0, 0}, {crv::ShowState::Normal, false}},
    };
    for (const auto& c : cases) {
        const crv::PlacementFlags flags = crv::FlagsFromShowState(c.state, c.restoresToMaximized);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(StartupShowFromFlags(flags), c.restored);
    }
}

TEST(WindowPlacement, ReadsDefaultsFromAnEmptySectionAndWhatWasWritten)
{
    crv::MemoryProfile profile;
    const crv::WindowPlacementRecord first = ReadPlacement(profile, "Window size");
    EXPECT_EQ(first.rect, crv::kDefaultPlacementRect);
    EXPECT_EQ(first.flags, (crv::PlacementFlags{0, 1}));
    EXPECT_EQ(StartupShowFromFlags(first.flags).show, crv::ShowState::Maximized);

    const crv::WindowPlacementRecord stored{{12, 34, 567, 890}, {1, 0}};
    EXPECT_TRUE(WritePlacement(profile, "3", stored));
    EXPECT_EQ(profile.GetString("3", "Rect"), "0012 0034 0567 0890");
    EXPECT_EQ(ReadPlacement(profile, "3"), stored);

    profile.m_failWrites = true;
    EXPECT_FALSE(WritePlacement(profile, "3", first));
}
