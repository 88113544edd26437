#include "resources/CommandIds.h"
#include "shell/ChartCommands.h"
#include "shell/ChildFrame.h"
#include "shell/CommandGroups.h"
#include "shell/CommandRegistry.h"
#include "shell/DocumentManager.h"
#include "shell/MainFrame.h"

#include <QPageSetupDialog>

namespace crv {

void RegisterFileCommands(CommandRegistry& commands, CMainFrame& frame)
{
    commands.SetHandler(cmd::FileClose, [&frame] {
        if (CChildFrame* chart = frame.ActiveChartFrame())
            frame.Documents().Close(chart->Document());
    });
    commands.SetHandler(cmd::FileSave, [&frame] {
        if (CChildFrame* chart = frame.ActiveChartFrame())
            chart->Document().OnSaveDocument(chart->Document().GetPathName());
    });
    commands.SetHandler(cmd::FilePrint, [&frame] {
        if (CChildFrame* chart = frame.ActiveChartFrame())
            PrintChartWithDialog(*chart, frame.Printer(), &frame);
    });
    commands.SetHandler(cmd::FilePrintPreview, [&frame] {
        if (CChildFrame* chart = frame.ActiveChartFrame())
            PreviewChart(*chart, frame.Printer(), &frame);
    });
    commands.SetHandler(cmd::FilePrintSetup, [&frame] {
        QPageSetupDialog dialog(&frame.Printer(), &frame);
        dialog.exec();
    });
    commands.SetHandler(cmd::AppExit, [&frame] { frame.close(); });
}

} // namespace crv
