#include "resources/CommandIds.h"
#include "shell/ChartCommands.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/CommandState.h"
#include "shell/MainFrame.h"
#include "shell/MenuTables.h"

namespace crv {

void RegisterChartCommands(CommandRegistry& commands, CMainFrame& frame)
{
    for (const MenuItem& item : PriceOptionsItems()) {
        const int command = item.command;
        if (!IsPriceCommand(command))
            continue;
        commands.SetHandler(command, [&frame, command] {
            if (CChildFrame* chart = frame.ActiveChartFrame())
                ExecutePriceCommand(*chart, command, frame.Settings());
        });
        commands.SetState(command, [&frame, command] {
            return PriceCommandState(command, PriceCommandInputsFor(frame.ActiveChartFrame()));
        });
    }
    commands.SetHandler(cmd::Crosshair, [&frame] { frame.ToggleCrosshair(); });
    commands.SetHandler(cmd::Preferences, [&frame] { frame.OnPreferences(); });
    commands.SetHandler(cmd::Export, [&frame] { frame.OnExport(); });
}

} // namespace crv
