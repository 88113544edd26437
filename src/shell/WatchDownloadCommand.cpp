#include "shell/WatchDownloadCommand.h"

#include "resources/CommandIds.h"
#include "settings/QuoteServer.h"
#include "shell/AlertNotifier.h"
#include "shell/CommandRegistry.h"
#include "shell/DownloadController.h"
#include "watch/WatchDlg.h"

namespace crv {

void StartWatchListDownload(DownloadController& downloads, CWatchDlg& watch, const CChartSettings& settings,
                            WatchDownloadKind kind)
{
    std::vector<std::string> symbols;
    watch.CollectSymbols(symbols, kind == WatchDownloadKind::Asked);
    downloads.RefreshSettings();
    downloads.Batch().StartWatchDownload(symbols, QuoteServerOf(settings), kind);
}

void AttachWatchDownload(DownloadController& downloads, CommandRegistry& commands, CWatchDlg& watch,
                         const CChartSettings& settings, AlertNotifier* alerts)
{
    commands.SetHandler(cmd::UpdateWatchLists, [&downloads, &watch, &settings] {
        emit downloads.watchDownloadAsked();
        StartWatchListDownload(downloads, watch, settings, WatchDownloadKind::Asked);
    });
    QObject::connect(&downloads, &DownloadController::quotesArrived, &watch, &CWatchDlg::UpdateQuotes);
    QObject::connect(&watch, &CWatchDlg::chartRequested, &downloads,
                     [&downloads](const QString& symbol) { downloads.OpenOrFetchChart(symbol.toStdString()); });
    if (alerts != nullptr)
        QObject::connect(&watch, &CWatchDlg::alertsFired, alerts, &AlertNotifier::Notify);
}

} // namespace crv
