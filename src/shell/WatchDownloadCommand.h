#pragma once

class CMainFrame;

namespace crv {
class DownloadController;
}

// Attaches "&Update Watch Lists..." to the main window: the distinct symbols of every
// watch list go to the controller's watch-list download from the quote server of the
// settings, and when the download ends (done, failed or cancelled) the watch window
// takes the quotes of "quotes.csv".
void AttachWatchDownload(crv::DownloadController& downloads, CMainFrame& frame);
