#include "shell/WatchDownloadCommand.h"

#include "resources/CommandIds.h"
#include "settings/QuoteServer.h"
#include "shell/CommandRegistry.h"
#include "shell/DownloadController.h"
#include "watch/WatchDlg.h"

namespace crv {

void AttachWatchDownload(DownloadController& downloads, CommandRegistry& commands, CWatchDlg& watch,
                         const CChartSettings& settings)
{
    commands.SetHandler(cmd::UpdateWatchLists, [&downloads, &watch, &settings] {
        std::vector<std::string> symbols;
        watch.CollectSymbols(symbols);
        downloads.RefreshSettings();
        downloads.Batch().StartWatchDownload(symbols, QuoteServerOf(settings));
    });
    QObject::connect(&downloads, &DownloadController::quotesArrived, &watch, &CWatchDlg::UpdateQuotes);
}

} // namespace crv
