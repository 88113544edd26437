#include "platform/Prompt.h"
#include "resources/CommandIds.h"
#include "settings/MemoryProfile.h"
#include "shell/CorvaneApp.h"
#include "shell/DialogDockBar.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "watch/MSFlexGrid.h"
#include "watch/SymbolEdit.h"
#include "watch/WatchDlg.h"
#include "watch/WatchListFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>

namespace {

namespace cmd = crv::cmd;

// The program keeps list.wch and the quote files in its current folder.
class WatchBarWiringTest : public ::testing::Test {
protected:
    WatchBarWiringTest() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.Path());
        prompt.whenNoAnswer = crv::PromptAnswer::No;
    }
    ~WatchBarWiringTest() override
    {
        session.reset();
        std::filesystem::current_path(previous);
    }

    CMainFrame& Start()
    {
        session = std::make_unique<CCorvaneApp>(profile, prompt, crv::CreateChartPane);
        EXPECT_TRUE(session->InitInstance({}, [] { return true; }));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return *session->MainFrame();
    }

    TempDir folder;
    std::filesystem::path previous;
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    std::unique_ptr<CCorvaneApp> session;
};

TEST_F(WatchBarWiringTest, BarStartsDockedLeftAndTheViewCommandTogglesItWithItsCheckMark)
{
    CMainFrame& frame = Start();
    CDialogDockBar* bar = frame.WatchBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), "Watch List");
    EXPECT_EQ(bar->widget(), frame.WatchDlg());
    EXPECT_EQ(bar->DockedArea(), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame.Action(cmd::ViewWatchLists)->isChecked());

    // Moving the bar first shows that reopening it by command puts it back on the left, not where
    // it was last.
    bar->DockAt(Qt::RightDockWidgetArea);
    frame.OnCommand(cmd::ViewWatchLists);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(frame.Action(cmd::ViewWatchLists)->isChecked());
    frame.OnCommand(cmd::ViewWatchLists);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->DockedArea(), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(frame.Action(cmd::ViewWatchLists)->isChecked());

    // Closing the bar this way bypasses OnCommand, so the check mark has to follow the bar's own
    // visibility.
    bar->close(); // its own close button
    QApplication::processEvents();
    EXPECT_FALSE(frame.Action(cmd::ViewWatchLists)->isChecked());
}

TEST_F(WatchBarWiringTest, WatchMenuCommandsAndClosingWriteTheLists)
{
    {
        CMainFrame& frame = Start();
        CWatchDlg& watch = *frame.WatchDlg();
        EXPECT_EQ(watch.ListChooser()->count(), 1);

        prompt.texts.push_back("Tech");
        frame.OnCommand(cmd::NewWatchList);
        EXPECT_EQ(watch.ListChooser()->currentText(), "Tech");
        watch.OpenEditor(1);
        watch.Editor()->setText("IBM");
        watch.CommitEdit();

        prompt.texts.push_back("Better");
        frame.OnCommand(cmd::RenameWatchList);
        EXPECT_EQ(watch.ListChooser()->currentText(), "Better");

        frame.OnCommand(cmd::DeleteWatchList); // answered No
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0], "Delete watch list \"Better\" ?\nIt will be gone forever!");
        EXPECT_EQ(watch.ListChooser()->count(), 2);
        frame.close();
    }
    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(folder.File("list.wch")));
    ASSERT_EQ(saved.lists.size(), 1u);
    EXPECT_EQ(saved.lists[0]->m_name, "Better");
    ASSERT_EQ(saved.lists[0]->m_items.size(), 1u);
    EXPECT_EQ(saved.lists[0]->m_items[0]->m_symbol, "IBM");

    session.reset();
    CMainFrame& restarted = Start();
    EXPECT_EQ(restarted.WatchDlg()->ListChooser()->currentText(), "Better");
    EXPECT_EQ(restarted.WatchDlg()->Grid()->GetTextMatrix(1, 0), "IBM");
}

TEST_F(WatchBarWiringTest, ClosingWithAnUnnamedListAsksForItsName)
{
    CMainFrame& frame = Start();
    CWatchDlg& watch = *frame.WatchDlg();
    watch.OpenEditor(1);
    watch.Editor()->setText("MSFT");
    watch.CommitEdit();
    prompt.texts.push_back(std::nullopt); // cancelled: nothing written
    frame.close();
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0].title, "Watch List Name");
    EXPECT_FALSE(std::filesystem::exists(folder.File("list.wch")));
}

} // namespace
