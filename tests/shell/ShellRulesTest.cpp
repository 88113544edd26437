#include "resources/CommandIds.h"
#include "settings/ChartSettings.h"
#include "settings/MemoryProfile.h"
#include "shell/CommandState.h"
#include "shell/LockKeyState.h"
#include "shell/PaneLayout.h"
#include "shell/RecentFileList.h"

#include <gtest/gtest.h>

namespace cmd = crv::cmd;

TEST(PaneLayout, PriceGetsThreeSharesAndIndicatorsOneLessTheSplitterBars)
{
    const struct {
        int rows, height;
        crv::PaneHeights heights;
    } cases[] = {
        {4, 600, {294, 94}}, {3, 30, {12, 0}}, {2, 400, {294, 94}},
        {7, 900, {294, 94}}, {2, 0, {0, 0}},   {7, 17, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::IdealPaneHeights(c.rows, c.height), c.heights) << c.rows << " rows, " << c.height;
}

TEST(PaneLayout, MinimumHeightsKeepAPlotInsideTheMargins)
{
    const struct {
        bool price;
        int margins;
        int minimum;
    } cases[] = {
        {true, 77, 100},  // price pane at 96 dpi: its own minimum leaves a 23-pixel plot
        {true, 120, 130}, // at 144 dpi the margins alone are 120 pixels
        {false, 48, 58},  // an indicator pane at 96 dpi: 10 pixels would draw upside down
        {false, 0, 10},   // no margins: the row's minimum
        {false, -5, 10},  // nonsense margins count as none
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::MinimumPaneHeight(c.price, c.margins), c.minimum) << c.price << " " << c.margins;

    // The proportions reach the minimums: 100 and 58 pixels at 96 dpi.
    const struct {
        int rows, height;
    } smallest[] = {{1, 106}, {2, 256}, {4, 384}, {7, 576}};
    for (const auto& s : smallest) {
        const int height = crv::SmallestProportionalHeight(s.rows, 100, 58);
        EXPECT_EQ(height, s.height) << s.rows;
        const crv::PaneHeights at = crv::IdealPaneHeights(s.rows, height);
        const crv::PaneHeights below = crv::IdealPaneHeights(s.rows, height - 1);
        EXPECT_GE(at.price, 100) << s.rows;
        EXPECT_TRUE(s.rows == 1 || at.indicator >= 58) << s.rows;
        EXPECT_TRUE(below.price < 100 || (s.rows > 1 && below.indicator < 58)) << s.rows;
    }

    const struct {
        int length, dpi, pixels;
    } lengths[] = {{80, 96, 77}, {50, 96, 48}, {100, 96, 96}, {80, 144, 116}, {0, 96, 0}, {-20, 96, 0}};
    for (const auto& l : lengths)
        EXPECT_EQ(crv::PixelsFromLogical(l.length, l.dpi), l.pixels) << l.length << " at " << l.dpi;
}

TEST(CommandState, PriceCommandsAreDisabledUnlessThePricePaneIsActive)
{
    crv::PriceCommandInputs inputs;
    inputs.graphMode = 0;
    inputs.priceViewActive = false;
    for (int command : {cmd::PriceLine, cmd::Sma, cmd::TwoYears, cmd::CompareTo})
        EXPECT_EQ(PriceCommandState(command, inputs), (crv::CommandState{false, false}));
    EXPECT_FALSE(crv::IsPriceCommand(cmd::Crosshair));
    inputs.priceViewActive = true;
    EXPECT_EQ(PriceCommandState(cmd::Crosshair, inputs), (crv::CommandState{false, false}));
}

TEST(CommandState, CheckMarksFollowTheGraphAndTheTimeSpan)
{
    crv::PriceCommandInputs inputs;
    inputs.priceViewActive = true;
    inputs.graphMode = 4;
    inputs.timeline = 1;
    inputs.lineShown = {true, false, true, true, false, true, false, true};
    const struct {
        int command;
        bool checked;
    } cases[] = {
        {cmd::PriceLine, false},
        {cmd::PriceHighLowClose, false},
        {cmd::PriceOpenHighLowClose, false},
        {cmd::PriceCandlestick, true},
        {cmd::Sma, false}, // the mark follows line 1 even when line 2 is shown
        {cmd::Ema, true},
        {cmd::CompareTo, true},
        {cmd::Bollinger, false}, // line 7 alone does not count
        {cmd::ThreeMonths, false},
        {cmd::SixMonths, true},
        {cmd::OneYear, false},
        {cmd::TwoYears, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceCommandState(c.command, inputs), (crv::CommandState{true, c.checked})) << c.command;

    for (auto [mode, command] : {std::pair{0, cmd::PriceLine}, std::pair{2, cmd::PriceHighLowClose},
                                 std::pair{3, cmd::PriceOpenHighLowClose}}) {
        inputs.graphMode = mode;
        EXPECT_TRUE(PriceCommandState(command, inputs).checked) << mode;
    }
    inputs.graphMode = 1; // bar mode is no price chart type
    for (int command : {cmd::PriceLine, cmd::PriceHighLowClose, cmd::PriceOpenHighLowClose, cmd::PriceCandlestick})
        EXPECT_FALSE(PriceCommandState(command, inputs).checked);
}

TEST(CommandState, ChartCommandsNeedAChartAndCrosshairFollowsTheSetting)
{
    CChartSettings settings;
    for (int command : {cmd::FileClose, cmd::FileSave, cmd::FilePrint, cmd::FilePrintPreview, cmd::WindowNew,
                        cmd::WindowCascade, cmd::WindowTile, cmd::WindowArrange, cmd::CloseAll}) {
        EXPECT_EQ(crv::FrameCommandState(command, false, settings), (crv::CommandState{false, false})) << command;
        EXPECT_EQ(crv::FrameCommandState(command, true, settings), (crv::CommandState{true, false})) << command;
    }
    for (int command : {cmd::EditUndo, cmd::EditCut, cmd::EditCopy, cmd::EditPaste})
        EXPECT_FALSE(crv::FrameCommandState(command, true, settings).enabled);
    for (int command : {cmd::FileOpen, cmd::NewChart, cmd::UpdateAll, cmd::FilePrintSetup, cmd::HelpContents})
        EXPECT_EQ(crv::FrameCommandState(command, false, settings), (crv::CommandState{true, false})) << command;

    EXPECT_EQ(crv::FrameCommandState(cmd::Crosshair, false, settings), (crv::CommandState{true, false}));
    settings.m_showData = 1;
    EXPECT_EQ(crv::FrameCommandState(cmd::Crosshair, false, settings), (crv::CommandState{true, true}));
}

TEST(RecentFileList, KeepsFourNewestFirstWithoutDuplicatesAndSurvivesTheProfile)
{
    crv::RecentFileList list;
    for (const char* path : {"/d/A.stk", "/d/B.stk", "/d/C.stk", "/d/A.stk", "/d/D.stk", "/d/E.stk", ""})
        list.Add(path);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/d/E.stk", "/d/D.stk", "/d/A.stk", "/d/C.stk"}));

    crv::MemoryProfile profile;
    EXPECT_TRUE(list.Save(profile));
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/d/E.stk");
    EXPECT_EQ(profile.GetString("Recent File List", "File4"), "/d/C.stk");

    list.Remove(1);
    list.Remove(9);
    EXPECT_TRUE(list.Save(profile));
    EXPECT_FALSE(profile.Contains("Recent File List", "File4")); // not left behind, nor written empty

    // Only the files there are have keys.
    crv::MemoryProfile fresh;
    crv::RecentFileList one;
    one.Add("/d/A.stk");
    EXPECT_TRUE(one.Save(fresh));
    EXPECT_EQ(fresh.Size(), 1u);
    EXPECT_EQ(fresh.GetString("Recent File List", "File1"), "/d/A.stk");

    crv::RecentFileList reread;
    reread.Load(profile);
    EXPECT_EQ(reread.Entries(), (std::vector<std::string>{"/d/E.stk", "/d/A.stk", "/d/C.stk"}));

    profile.m_failWrites = true;
    EXPECT_FALSE(reread.Save(profile));
}

TEST(LockKeyState, FollowsLockKeysAndTheX11Mask)
{
    crv::LockKeyState state;
    state.Toggle(crv::LockKeyState::Key::CapsLock);
    state.Toggle(crv::LockKeyState::Key::ScrollLock);
    EXPECT_EQ(state, (crv::LockKeyState{true, false, true}));
    state.Toggle(crv::LockKeyState::Key::CapsLock);
    state.Toggle(crv::LockKeyState::Key::NumLock);
    EXPECT_EQ(state, (crv::LockKeyState{false, true, true}));

    const struct {
        unsigned mask;
        bool caps, num;
    } cases[] = {
        {0x00, false, false}, {0x02, true, false}, {0x10, false, true}, {0x13, true, true}, {0x41, false, false}};
    for (const auto& c : cases) {
        state.ApplyX11Mask(c.mask);
        EXPECT_EQ(state, (crv::LockKeyState{c.caps, c.num, true})) << c.mask;
    }
}
