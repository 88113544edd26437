#include "resources/CommandIds.h"
#include "shell/ChildFrame.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/DocumentManager.h"
#include "shell/MainFrame.h"

#include <QMdiArea>

namespace crv {

void RegisterWindowCommands(CommandRegistry& commands, CMainFrame& frame)
{
    commands.SetHandler(cmd::WindowNew, [&frame] {
        if (CChildFrame* chart = frame.ActiveChartFrame())
            frame.Documents().OpenWindow(chart->Document());
    });
    commands.SetHandler(cmd::WindowCascade, [&frame] { frame.MdiArea()->cascadeSubWindows(); });
    commands.SetHandler(cmd::WindowTile, [&frame] { frame.MdiArea()->tileSubWindows(); });
    commands.SetHandler(cmd::WindowArrange, [&frame] {
        // Minimised charts line up along the bottom edge of the area.
        int x = 0;
        for (CChildFrame* chart : frame.ChartFrames()) {
            if (!chart->isMinimized())
                continue;
            chart->move(x, frame.MdiArea()->viewport()->height() - chart->height());
            x += chart->width();
        }
    });
    commands.SetHandler(cmd::CloseAll, [&frame] { frame.Documents().CloseAll(); });
    for (const int command : {cmd::NextPane, cmd::PrevPane}) {
        commands.SetHandler(command, [&frame, command] {
            if (CChildFrame* chart = frame.ActiveChartFrame())
                chart->ActivateNextPane(command == cmd::PrevPane);
        });
    }
}

} // namespace crv
