#include "resources/CommandIds.h"
#include "shell/ChartCommands.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/CommandState.h"
#include "shell/MainFrame.h"
#include "shell/MenuTables.h"

#include <vector>

namespace crv {

void RegisterChartCommands(CommandRegistry& commands, CMainFrame& frame)
{
    std::vector<int> priceCommands;
    for (const MenuItem& item : PriceOptionsItems())
        if (IsPriceCommand(item.command))
            priceCommands.push_back(item.command);
    // Log Scale sits in the Charts menu itself, beside the options popup.
    priceCommands.push_back(cmd::LogScale);
    for (const int command : priceCommands) {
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
