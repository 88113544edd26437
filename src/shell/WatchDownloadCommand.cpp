/*
 * Links the watch window and the downloader in both directions: the command sends the window's
 * symbols out, and quotesArrived makes the window update. Without a watch window neither link is
 * made.
 */
#include "shell/WatchDownloadCommand.h"

#include "resources/CommandIds.h"
#include "settings/QuoteServer.h"
#include "shell/DownloadController.h"
#include "shell/MainFrame.h"
#include "watch/WatchDlg.h"

void AttachWatchDownload(crv::DownloadController& downloads, CMainFrame& frame)
{
    CWatchDlg* watch = frame.WatchDlg();
    if (watch == nullptr)
        return;
    // Holds downloads and frame by reference and watch as a bare pointer, so all three have to
    // live as long as the handler can run.
    frame.SetCommandHandler(crv::cmd::UpdateWatchLists, [&downloads, &frame, watch] {
        std::vector<std::string> symbols;
        watch->CollectSymbols(symbols);
        downloads.RefreshSettings();
        downloads.Batch().StartWatchDownload(symbols, crv::QuoteServerOf(frame.Settings()));
    });
    QObject::connect(&downloads, &crv::DownloadController::quotesArrived, watch, &CWatchDlg::UpdateQuotes);
}
