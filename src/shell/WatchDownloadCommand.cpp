#include "shell/WatchDownloadCommand.h"

#include "resources/CommandIds.h"
#include "settings/QuoteServer.h"
#include "shell/CommandRegistry.h"
#include "shell/DownloadController.h"
#include "watch/WatchDlg.h"

void AttachWatchDownload(crv::DownloadController& downloads, crv::CommandRegistry& commands, CWatchDlg& watch,
                         const CChartSettings& settings)
{
    commands.SetHandler(crv::cmd::UpdateWatchLists, [&downloads, &watch, &settings] {
        std::vector<std::string> symbols;
        watch.CollectSymbols(symbols);
        downloads.RefreshSettings();
        downloads.Batch().StartWatchDownload(symbols, crv::QuoteServerOf(settings));
    });
    QObject::connect(&downloads, &crv::DownloadController::quotesArrived, &watch, &CWatchDlg::UpdateQuotes);
}
