/*
 * Checks how a window's position and show state are turned into profile entries and back. The
 * rectangle becomes one line of text and the show state a pair of flags; reading and writing a
 * placement combine the two under a section name. Text that cannot be read falls back to a default
 * rectangle.
 */
#include "settings/MemoryProfile.h"
#include "shell/WindowPlacement.h"

#include <gtest/gtest.h>

// Fields are padded with zeros to four characters, sign included, so -8 becomes -008.
TEST(WindowPlacement, RectTextRoundTripsAndKeepsTheFourCharacterForm)
{
    const struct {
        CPlacementRect rect;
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
        EXPECT_EQ(ParsePlacementRect(c.text), c.rect) << c.text;
    }
}

TEST(WindowPlacement, UnreadableRectTextGivesTheDefaultRectangle)
{
    // Parsing is all or nothing: too few or too many numbers, other separators, stray letters or a
    // value too large for an int discard the whole text, even when the first fields were readable.
    for (const char* text : {"", "abc", "0010 0010 0500", "0010 0010 0500 0400 0007", "0010,0010,0500,0400",
                             "0010 0010 0500 04x0", "99999999999 0 0 0"})
        EXPECT_EQ(ParsePlacementRect(text), kDefaultPlacementRect) << '"' << text << '"';
}

TEST(WindowPlacement, ShowStatesMapToIconAndMaxAndBack)
{
    const struct {
        ShowState state;
        bool restoresToMaximized;
        CPlacementFlags flags;
        CStartupShow restored;
    } cases[] = {
        {ShowState::Normal, false, {0, 0}, {ShowState::Normal, false}},
        {ShowState::Normal, true, {0, 0}, {ShowState::Normal, false}},
        {ShowState::Maximized, false, {0, 1}, {ShowState::Maximized, true}},
        {ShowState::Minimized, false, {1, 0}, {ShowState::Minimized, false}},
        // Minimised from the maximised state comes back maximised.
        {ShowState::Minimized, true, {1, 1}, {ShowState::Minimized, true}},
        {ShowState::Hidden, true, {0, 0}, {ShowState::Normal, false}},
    };
    for (const auto& c : cases) {
        const CPlacementFlags flags = FlagsFromShowState(c.state, c.restoresToMaximized);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(StartupShowFromFlags(flags), c.restored);
    }
}

TEST(WindowPlacement, ReadsDefaultsFromAnEmptySectionAndWhatWasWritten)
{
    CMemoryProfile profile;
    const CWindowPlacementRecord first = ReadPlacement(profile, "Window size");
    EXPECT_EQ(first.rect, kDefaultPlacementRect);
    // With nothing stored, the max flag is set, so a first start opens maximized.
    EXPECT_EQ(first.flags, (CPlacementFlags{0, 1}));
    EXPECT_EQ(StartupShowFromFlags(first.flags).show, ShowState::Maximized);

    const CWindowPlacementRecord stored{{12, 34, 567, 890}, {1, 0}};
    EXPECT_TRUE(WritePlacement(profile, "3", stored));
    EXPECT_EQ(profile.GetProfileString("3", "Rect"), "0012 0034 0567 0890");
    EXPECT_EQ(ReadPlacement(profile, "3"), stored);

    profile.m_failWrites = true;
    EXPECT_FALSE(WritePlacement(profile, "3", first));
}
