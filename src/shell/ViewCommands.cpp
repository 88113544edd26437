#include "resources/CommandIds.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/DialogDockBar.h"
#include "shell/MainFrame.h"
#include "watch/WatchDlg.h"

#include <QStatusBar>
#include <QToolBar>

namespace crv {

void RegisterViewCommands(CommandRegistry& commands, CMainFrame& frame)
{
    commands.SetHandler(cmd::ViewToolbar, [&frame] { frame.ToolBar()->setVisible(!frame.ToolBar()->isVisible()); });
    commands.SetState(cmd::ViewToolbar, [&frame] {
        return CommandState{true, frame.ToolBar() != nullptr && !frame.ToolBar()->isHidden()};
    });
    commands.SetHandler(cmd::ViewStatusBar,
                        [&frame] { frame.statusBar()->setVisible(!frame.statusBar()->isVisible()); });
    commands.SetState(cmd::ViewStatusBar, [&frame] { return CommandState{true, !frame.statusBar()->isHidden()}; });

    commands.SetHandler(cmd::ViewWatchLists, [&frame] { frame.WatchBar()->ToggleAndDockLeft(); });
    commands.SetState(cmd::ViewWatchLists, [&frame] {
        return CommandState{true, frame.WatchBar() != nullptr && !frame.WatchBar()->isHidden()};
    });
    commands.SetHandler(cmd::NewWatchList, [&frame] { frame.WatchDlg()->NewList(); });
    commands.SetHandler(cmd::DeleteWatchList, [&frame] { frame.WatchDlg()->AskDeleteSelectedList(); });
    commands.SetHandler(cmd::RenameWatchList, [&frame] { frame.WatchDlg()->AskRenameSelectedList(); });
}

} // namespace crv
