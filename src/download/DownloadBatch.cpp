#include "download/DownloadBatch.h"

#include "download/DownloadHost.h"
#include "download/HistoryDownload.h"
#include "download/LatestQuoteMerge.h"
#include "download/QuoteDownload.h"
#include "platform/Text.h"
#include "pricehistory/HistoryFiles.h"
#include "pricehistory/StockData.h"
#include "watch/QuoteRequestParts.h"

#include <algorithm>
#include <filesystem>

namespace crv {

namespace {

} // namespace

DownloadBatch::DownloadBatch(DownloadSettings settings, DownloadHost& host, MessageTarget& target, Prompt& prompt)
    : m_settings(std::move(settings)), m_host(host), m_target(target), m_prompt(prompt)
{
}

DownloadBatch::~DownloadBatch()
{
    // Closing comes before joining: a worker waiting on the event would get no further Set from
    // this thread, and the join would never return.
    m_symbolTakenEvent->Close();
    for (Worker& worker : m_workers)
        worker.thread.join();
}

std::string DownloadBatch::FilePath(const std::string& name) const
{
    return (std::filesystem::path(m_settings.folder) / name).string();
}

int DownloadBatch::ParseSymbolList(const std::string& text)
{
    ClearDownloadQueue();
    std::size_t start = 0;
    // With "A  BC" the first pass takes 0 to 1, the second skips to 3 and takes the rest up to 5.
    // Trailing blanks end the loop without adding an empty symbol.
    while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        m_downloadQueue.push_back({text.substr(start, end - start)});
        start = end;
    }
    return static_cast<int>(m_downloadQueue.size());
}

void DownloadBatch::NewChart(const std::string& symbols)
{
    // A cancel left over from earlier would make the first OnHistoryDone empty the new queue.
    m_cancelRequested = 0;
    if (ParseSymbolList(symbols) > 0)
        StartHistoryBatch(false);
}

void DownloadBatch::UpdateAll()
{
    m_updateAllMode = 1;
    ClearDownloadQueue();
    m_cancelRequested = 0;

    // One symbol per chart, whatever the letter case of its file; in name order, the
    // same on every system.
    for (const HistoryFile& file : ListHistoryFiles(m_settings.folder))
        m_downloadQueue.push_back({file.symbol});
    if (m_downloadQueue.empty())
        return;
    StartHistoryBatch(true);
}

void DownloadBatch::StartHistoryBatch(bool updateAll)
{
    if (m_downloadQueue.empty())
        return;
    if (!m_progressDialogOpen) {
        m_host.CreateProgressDialog();
        m_progressDialogOpen = true;
    }
    // OnHistoryDone reads this to decide whether a finished symbol may open or activate a chart.
    m_updateAllMode = updateAll ? 1 : 0;
    StartHistoryWorker(m_downloadQueue.front().m_symbol, true);
}

void DownloadBatch::StartHistoryWorker(const std::string& symbol, bool withChartQuotes)
{
    if (m_progressDialogOpen)
        m_host.SetProgressSymbol(UpperCase(symbol));
    const QuoteService& service = m_settings.service;
    HistoryRequest request;
    request.symbol = symbol;
    request.today = m_settings.today();
    request.url = service.HistoryUrl(symbol, request.today);
    request.cachePath = HistoryFilePath(m_settings.folder, symbol);
    request.service = service.HistoryBase();
    request.http = m_settings.http;
    if (!service.IsClassic()) {
        request.provider = service.DataService();
        request.http.userAgent = service.DataService().UserAgent(request.http.userAgent);
    }
    // The two years of the classic service fit its buffer; more years and the
    // providers' longer answers get room to match.
    if (!service.IsClassic() || service.HistoryYears() != kDefaultHistoryYears)
        request.answerLimit = kLongHistoryLimit;
    if (withChartQuotes) {
        std::vector<std::string> symbols;
        for (const CSymbolEntry& entry : m_downloadQueue)
            symbols.push_back(entry.m_symbol);
        request.chartQuotes = QuotesFor(symbols, QuoteServer::Basic, FilePath("quotes3.csv"), FilePath("cquotes.csv"));
        request.quotesService = service.IsClassic() ? service.BasicBase() : service.HistoryBase();
    }
    auto event = m_symbolTakenEvent;
    StartWorker([request = std::move(request), event, &target = m_target, &prompt = m_prompt] {
        DownloadHistoryThread(request, target, prompt, *event);
    });
}

void DownloadBatch::StartWatchDownload(const std::vector<std::string>& symbols, QuoteServer server,
                                       WatchDownloadKind kind)
{
    // The download queue belongs to the chart batch: a watch download that took it
    // over would drop the batch's symbols and open charts of its own.
    const bool timed = kind == WatchDownloadKind::Timed;
    if (!timed && !m_watchProgressDialogOpen) {
        m_host.CreateWatchProgressDialog();
        m_watchProgressDialogOpen = true;
    }
    QuotesRequest request;
    if (m_settings.service.IsClassic()) {
        const std::vector<std::vector<std::string>> parts = SplitQuoteRequest(symbols);
        request = QuotesRequest{m_settings.service.QuotesUrl(parts.front(), server), FilePath("quotes2.csv"),
                                FilePath("quotes.csv"), server, m_settings.http};
        for (std::size_t i = 1; i < parts.size(); ++i)
            request.moreUrls.push_back(m_settings.service.QuotesUrl(parts[i], server));
    } else {
        request = QuotesFor(symbols, server, FilePath("quotes2.csv"), FilePath("quotes.csv"));
    }
    request.quiet = timed;
    ++m_watchDownloadsRunning;
    StartWorker([request = std::move(request), &target = m_target, &prompt = m_prompt] {
        DownloadQuotesThread(request, target, prompt);
    });
}

QuotesRequest DownloadBatch::QuotesFor(const std::vector<std::string>& symbols, QuoteServer server,
                                       const std::string& rawPath, const std::string& convertedPath) const
{
    const QuoteService& service = m_settings.service;
    if (service.IsClassic())
        return QuotesRequest{service.QuotesUrl(symbols, server), rawPath, convertedPath, server, m_settings.http};
    // The providers have no bid and ask: their quotes fill the basic columns.
    QuotesRequest request{{}, rawPath, convertedPath, QuoteServer::Basic, m_settings.http};
    request.provider = service.DataService();
    request.requests = service.DataService().QuoteRequests(symbols, m_settings.today());
    request.http.userAgent = service.DataService().UserAgent(request.http.userAgent);
    return request;
}

template <typename Work> void DownloadBatch::StartWorker(Work work)
{
    // Finished threads are collected at each start, so the list does not grow with every symbol of
    // a long batch.
    ReapWorkers();
    // The flag lives on the heap because the Worker entries move when the vector grows or shrinks,
    // while the thread keeps writing to the same flag.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_workers.push_back({std::thread([work = std::move(work), ended] {
                             work();
                             *ended = true;
                         }),
                         ended});
}

void DownloadBatch::ReapWorkers()
{
    auto it = m_workers.begin();
    while (it != m_workers.end()) {
        // The flag is the last thing a worker sets, so this join is short. A thread must be joined
        // before its entry is erased, since destroying a joinable std::thread ends the program.
        if (*it->ended) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

int DownloadBatch::RunningWorkers() const
{
    return static_cast<int>(
        std::count_if(m_workers.begin(), m_workers.end(), [](const Worker& w) { return !*w.ended; }));
}

bool DownloadBatch::Dispatch(const WindowMessage& message)
{
    switch (message.id) {
    case WM_HISTORY_DONE:
        OnHistoryDone(message);
        return true;
    case WM_CANCEL_DOWNLOAD:
        OnCancelDownload(message);
        return true;
    case WM_QUOTES_DONE:
        OnQuotesDone(message);
        return true;
    default:
        return false;
    }
}

void DownloadBatch::OnHistoryDone(const WindowMessage& message)
{
    const std::string symbol = message.symbol.value_or("");
    ShowStatusLines(message.status);
    m_host.HistoryFinished(symbol, message.outcome, message.status);

    // A cancel takes effect here, once the running worker reports. The symbol just fetched is
    // still handled below; only the ones queued behind it are dropped.
    if (m_cancelRequested == 1) {
        m_cancelRequested = 0;
        ClearDownloadQueue();
    }

    // A refused symbol never reaches the file system.
    if (!symbol.empty() && IsSafeSymbol(symbol)) {
        const std::string path = HistoryFilePath(m_settings.folder, symbol);
        // Read from disk whatever the outcome, so a failed download can still show the history
        // cached earlier. A file without records opens no chart.
        CStockData data(path);
        if (!data.m_records.empty()) {
            // After a failed save the file is the old one, and the user was told so: it
            // stays as it was rather than get today's quote on top of a gap.
            if (message.outcome != static_cast<int>(HistoryOutcome::WriteFailed)) {
                const QuoteMergeResult merged = AppendLatestQuote(data, FilePath(kChartQuoteFile));
                if (merged.outcome == QuoteMerge::WriteFailed)
                    m_host.ShowStatus("Could not add the day's quote to " + path + ": " + merged.error.message);
            }
            // Reloading follows the merge so that an open chart shows the added quote. It happens
            // in both modes; Update All only skips the opening and activating.
            const bool found = m_host.ReloadOpenChart(symbol);
            if (m_updateAllMode != 1) {
                if (found)
                    m_host.ActivateOpenChart(symbol);
                else
                    m_host.OpenChart(path);
            }
        }
    }

    // Set for every message, also for a refused symbol or an empty history, so that a worker
    // waiting for its symbol to be taken is not left hanging.
    m_symbolTakenEvent->Set();

    // The front entry is the symbol just handled: {A, B} becomes {B} and B is started, while {B}
    // becomes empty and the dialog closes. After a cancel the queue is already empty.
    if (!m_downloadQueue.empty()) {
        m_downloadQueue.erase(m_downloadQueue.begin());
        if (!m_downloadQueue.empty()) {
            StartHistoryWorker(m_downloadQueue.front().m_symbol, false);
            return;
        }
    }
    CloseProgressDialog();
}

void DownloadBatch::ShowStatusLines(const std::string& status)
{
    std::size_t start = 0;
    while (start < status.size()) {
        std::size_t end = status.find('\n', start);
        if (end == std::string::npos)
            end = status.size();
        // Empty lines are skipped: "a\n\nb" shows a, then b.
        if (end > start)
            m_host.ShowStatus(status.substr(start, end - start));
        start = end + 1;
    }
}

void DownloadBatch::OnCancelDownload(const WindowMessage&)
{
    // No worker is stopped here. The flag waits for the next OnHistoryDone, while the dialogs
    // close at once.
    m_cancelRequested = 1;
    CloseProgressDialog();
    CloseWatchProgressDialog();
}

void DownloadBatch::OnQuotesDone(const WindowMessage& message)
{
    ReapWorkers();
    m_watchDownloadsRunning = std::max(m_watchDownloadsRunning - 1, 0);
    const bool timed = message.wParam == 1;
    if (!timed) {
        if (!message.status.empty())
            m_host.ShowStatus(message.status);
        CloseWatchProgressDialog();
    }
    m_host.WatchDownloadEnded(timed, message.outcome, message.status);
    m_host.QuotesArrived();
}

void DownloadBatch::CloseProgressDialog()
{
    if (m_progressDialogOpen) {
        // Cleared before the host is called, so a nested or repeated close does nothing.
        m_progressDialogOpen = false;
        m_host.DestroyProgressDialog();
    }
}

void DownloadBatch::CloseWatchProgressDialog()
{
    if (m_watchProgressDialogOpen) {
        m_watchProgressDialogOpen = false;
        m_host.DestroyWatchProgressDialog();
    }
}

} // namespace crv
