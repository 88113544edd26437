#pragma once

class CWatchDlg;
struct CChartSettings;

namespace crv {

class CommandRegistry;
class DownloadController;

// Attaches "&Update Watch Lists..." to the commands: the distinct symbols of every
// watch list go to the controller's watch-list download from the quote server of the
// settings, and when the download ends (done, failed or cancelled) the watch window
// takes the quotes of "quotes.csv".
void AttachWatchDownload(DownloadController& downloads, CommandRegistry& commands, CWatchDlg& watch,
                         const CChartSettings& settings);

} // namespace crv
