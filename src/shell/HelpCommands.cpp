#include "resources/CommandIds.h"
#include "shell/AboutDlg.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/HelpBrowser.h"
#include "shell/MainFrame.h"

namespace crv {

void RegisterHelpCommands(CommandRegistry& commands, CMainFrame& frame)
{
    commands.SetHandler(cmd::HelpContents, [&frame] { frame.HelpWindow()->ShowContents(); });
    commands.SetHandler(cmd::HelpOverview,
                        [&frame] { frame.HelpWindow()->ShowContext(HelpBrowser::kOverviewContext); });
    commands.SetHandler(cmd::HelpGettingStarted,
                        [&frame] { frame.HelpWindow()->ShowContext(HelpBrowser::kGettingStartedContext); });
    commands.SetHandler(cmd::AppAbout, [&frame] {
        CAboutDlg about(&frame);
        about.exec();
    });
}

} // namespace crv
