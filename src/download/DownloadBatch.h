#pragma once

#include "download/AutoResetEvent.h"
#include "download/HttpClient.h"
#include "download/QuoteDownload.h"
#include "download/QuoteService.h"
#include "download/SymbolEntry.h"
#include "download/WindowMessage.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace crv {

class DownloadHost;
class Prompt;

// Who started a watch-list download: the user (progress dialog, message boxes and
// status lines as always) or the clock (none of them: the caller reports).
enum class WatchDownloadKind { Asked, Timed };

struct DownloadSettings {
    QuoteService service;
    // The folder of the cache and quote files: the current folder unless told otherwise.
    std::string folder = ".";
    HttpOptions http;
    // The day the history requests end on.
    std::function<RequestDate()> today = &RequestDate::Today;
};

// The main window's download state: the queue, New Chart and Update All batches of
// history downloads (one worker at a time), the watch-list quote download, and the
// handlers of the messages the workers send. Everything but the workers runs on the
// main thread; each worker owns copies of its symbol, request and file names.
//
// The message target and the prompt must outlive the batch, and the target must keep
// delivering, or stop blocking its senders, until the batch is destroyed: destruction
// waits for the running workers.
class DownloadBatch {
public:
    DownloadBatch(DownloadSettings settings, DownloadHost& host, MessageTarget& target, Prompt& prompt);
    ~DownloadBatch();
    DownloadBatch(const DownloadBatch&) = delete;
    DownloadBatch& operator=(const DownloadBatch&) = delete;

    void SetSettings(DownloadSettings settings) { m_settings = std::move(settings); }
    const DownloadSettings& Settings() const { return m_settings; }

    // New Chart, once the Quick Chart dialog has ended with OK: the text's symbols,
    // split on blanks only, are fetched and opened (or refreshed and brought up).
    void NewChart(const std::string& symbols);
    // Update All: every cached symbol of the folder is fetched again and its open
    // charts refreshed; no chart is opened.
    void UpdateAll();
    // The watch-list download of the given symbols from the chosen server, in as many
    // requests as the service takes (SplitQuoteRequest). Its worker owns the symbols; it
    // runs beside a chart batch and leaves the queue alone.
    void StartWatchDownload(const std::vector<std::string>& symbols, QuoteServer server,
                            WatchDownloadKind kind = WatchDownloadKind::Asked);

    // Empties the queue and queues every run of non-blank characters; returns how many.
    int ParseSymbolList(const std::string& text);
    void ClearDownloadQueue() { m_downloadQueue.clear(); }
    // Dialog and the first worker of a batch, which fetches the chart quotes of the
    // queued symbols before its own history; the queue is not empty.
    void StartHistoryBatch(bool updateAll);

    // Handles WM_HISTORY_DONE, WM_CANCEL_DOWNLOAD and WM_QUOTES_DONE; false for any other.
    bool Dispatch(const WindowMessage& message);
    void OnHistoryDone(const WindowMessage& message);
    void OnCancelDownload(const WindowMessage& message);
    void OnQuotesDone(const WindowMessage& message);

    // The symbols of the chart batch still to be handled; index 0 is being fetched.
    const std::vector<CSymbolEntry>& DownloadQueue() const { return m_downloadQueue; }
    int UpdateAllMode() const { return m_updateAllMode; }
    int CancelRequested() const { return m_cancelRequested; }
    bool ProgressDialogOpen() const { return m_progressDialogOpen; }
    bool WatchProgressDialogOpen() const { return m_watchProgressDialogOpen; }
    // Workers started and not yet ended.
    int RunningWorkers() const;
    // Watch-list downloads started whose WM_QUOTES_DONE has not been handled yet.
    int WatchDownloadsRunning() const { return m_watchDownloadsRunning; }

private:
    std::string FilePath(const std::string& name) const;
    // The quote request of the service set, classic or a provider's.
    QuotesRequest QuotesFor(const std::vector<std::string>& symbols, QuoteServer server, const std::string& rawPath,
                            const std::string& convertedPath) const;
    void StartHistoryWorker(const std::string& symbol, bool withChartQuotes);
    // Each line of a worker's status on the status bar, in order.
    void ShowStatusLines(const std::string& status);
    void CloseProgressDialog();
    void CloseWatchProgressDialog();
    template <typename Work> void StartWorker(Work work);
    void ReapWorkers();

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    DownloadSettings m_settings;
    DownloadHost& m_host;
    MessageTarget& m_target;
    Prompt& m_prompt;

    std::vector<CSymbolEntry> m_downloadQueue;
    int m_updateAllMode = 0;
    int m_cancelRequested = 0;
    bool m_progressDialogOpen = false;
    bool m_watchProgressDialogOpen = false;
    int m_watchDownloadsRunning = 0;
    // Released once per handled WM_HISTORY_DONE; shared with the workers.
    std::shared_ptr<AutoResetEvent> m_symbolTakenEvent = std::make_shared<AutoResetEvent>();
    std::vector<Worker> m_workers;
};

} // namespace crv
