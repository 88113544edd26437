#include "shell/WatchDownloadCommand.h"

#include "resources/CommandIds.h"
#include "shell/DownloadController.h"
#include "shell/MainFrame.h"
#include "watch/WatchDlg.h"

void AttachWatchDownload(crv::DownloadController& downloads, CMainFrame& frame)
{
    CWatchDlg* watch = frame.WatchDlg();
    if (watch == nullptr)
        return;
    frame.SetCommandHandler(crv::cmd::UpdateWatchLists, [&downloads, &frame, watch] {
        std::vector<std::string> symbols;
        watch->CollectSymbols(symbols);
        downloads.RefreshSettings();
        const crv::QuoteServer server = frame.Settings().m_quoteServer == kQuoteServerRealTime
                                            ? crv::QuoteServer::RealTime
                                            : crv::QuoteServer::Basic;
        downloads.Batch().StartWatchDownload(symbols, server);
    });
    QObject::connect(&downloads, &crv::DownloadController::quotesArrived, watch, &CWatchDlg::UpdateQuotes);
}
