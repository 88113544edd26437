#pragma once

#include <string>

namespace crv {

// What the download batch asks of the windows around it: the progress dialogs, the
// open charts and the status bar. The main window implements it; the command-line
// tool and the tests have their own. Called on the main thread only.
class DownloadHost {
public:
    virtual ~DownloadHost() = default;

    // The chart batch's progress dialog (created once per batch).
    virtual void CreateProgressDialog() = 0;
    // Shows the symbol being fetched, already upper-cased.
    virtual void SetProgressSymbol(const std::string& symbol) = 0;
    virtual void DestroyProgressDialog() = 0;
    // The watch-list download's progress dialog.
    virtual void CreateWatchProgressDialog() = 0;
    virtual void DestroyWatchProgressDialog() = 0;

    // Reloads the first open chart of the symbol (letter case ignored); false when none is open.
    virtual bool ReloadOpenChart(const std::string& symbol) = 0;
    // Brings the first open chart of the symbol to the top.
    virtual void ActivateOpenChart(const std::string& symbol) = 0;
    // Opens a new chart of the cache file (testing the file first, as opening from the menu does).
    virtual void OpenChart(const std::string& path) = 0;

    // A line for the status bar.
    virtual void ShowStatus(const std::string& text) = 0;
    // The watch-list quotes have been downloaded (or the download failed): "quotes.csv" is as new as it gets.
    virtual void QuotesArrived() {}
    // A watch-list download ended, just before QuotesArrived; outcome is a QuotesOutcome
    // and status what went wrong, if anything. timed: started by the clock.
    virtual void WatchDownloadEnded(bool timed, int outcome, const std::string& status) {}
    // One symbol of a chart batch is done; outcome is a HistoryOutcome. For reports.
    virtual void HistoryFinished(const std::string& symbol, int outcome, const std::string& status) {}
};

} // namespace crv
