#pragma once

#include "download/DownloadBatch.h"

class CWatchDlg;
struct CChartSettings;

namespace crv {

class AlertNotifier;
class CommandRegistry;
class DownloadController;

// Starts the watch-list download of the symbols of every list. A timed one leaves an
// edit being typed as it is, and shows neither progress dialog nor message box.
void StartWatchListDownload(DownloadController& downloads, CWatchDlg& watch, const CChartSettings& settings,
                            WatchDownloadKind kind);

// Attaches "&Update Watch Lists..." to the commands: the distinct symbols of every
// watch list go to the controller's watch-list download from the quote server of the
// settings, and when the download ends (done, failed or cancelled) the watch window
// takes the quotes of "quotes.csv". The charts the watch window asks for open as New
// Chart opens them; the alerts it reports go to the notifier.
void AttachWatchDownload(DownloadController& downloads, CommandRegistry& commands, CWatchDlg& watch,
                         const CChartSettings& settings, AlertNotifier* alerts = nullptr);

} // namespace crv
