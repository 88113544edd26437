#include "download/HistoryDownload.h"

#include "download/AutoResetEvent.h"
#include "platform/AtomicFile.h"
#include "platform/Prompt.h"
#include "platform/Tokenizer.h"
#include "pricehistory/StockData.h"

#include <vector>

namespace crv {

bool IsSafeSymbol(std::string_view symbol)
{
    if (symbol.empty() || symbol == "." || symbol == "..")
        return false;
    for (char c : symbol) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool LooksLikeHistory(std::string_view answer)
{
    // The first line as the loader reads it: a zero byte ends it as a line end does.
    const std::string_view line = answer.substr(0, answer.find_first_of(std::string_view("\r\n\0", 3)));
    bool date = false;
    bool close = false;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(',', start);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view name = line.substr(start, end - start);
        date = date || name == "Date";
        close = close || name == "Close";
        start = end + 1;
    }
    return date && close;
}

bool HoldsAHistoryDay(std::string_view answer)
{
    if (!LooksLikeHistory(answer))
        return false;
    CStockData history;
    LineSplitter lines(answer);
    std::string_view line;
    lines.Next(line);
    history.ParseHeader(line);
    while (history.m_records.empty() && lines.Next(line))
        history.ParseLine(line);
    return !history.m_records.empty();
}

HistoryResult FetchHistory(const HistoryRequest& request)
{
    if (!IsSafeSymbol(request.symbol))
        return {HistoryOutcome::Refused, {}};

    HttpClient client(request.http);
    if (HttpError error = client.OpenUrl(request.url))
        return {HistoryOutcome::NetworkError, error.message};

    std::vector<char> buffer(kDownloadBufferSize);
    HttpError error;
    const std::size_t size = client.Read(buffer.data(), kDownloadBufferSize - 1, error);
    if (error)
        return {HistoryOutcome::NetworkError, error.message};
    char more[100];
    const std::size_t extra = client.Read(more, sizeof more, error);
    if (error)
        return {HistoryOutcome::NetworkError, error.message};
    if (extra > 0)
        return {HistoryOutcome::Overran, {}};

    const std::string_view body(buffer.data(), size);
    const long status = client.StatusCode();
    // Only a history may replace the cache: an error page would wipe out a good file.
    if (size < kShortestHistory || status < 200 || status >= 300 || !HoldsAHistoryDay(body))
        return {HistoryOutcome::NoData, {}};
    if (FileError written = WriteFileAtomically(request.cachePath, body))
        return {HistoryOutcome::WriteFailed, written.message};
    return {HistoryOutcome::Cached, {}};
}

std::string HistoryOutcomeText(const HistoryRequest& request, const HistoryResult& result)
{
    switch (result.outcome) {
    case HistoryOutcome::NoData:
        return "No data available for " + request.symbol;
    case HistoryOutcome::Overran:
        return "File overran buffer -- not cached";
    case HistoryOutcome::Refused:
        return "\"" + request.symbol + "\" is not a valid symbol: it cannot name a file in the current folder.";
    case HistoryOutcome::WriteFailed:
        return "Could not save the data for " + request.symbol + ": " + result.detail +
               "\nIts file keeps what it held before, and the download was stopped.";
    case HistoryOutcome::Cached:
    case HistoryOutcome::NetworkError:
        break;
    }
    return {};
}

namespace {

// Fetches the batch's chart quotes; returns the status bar's line, ended by a line
// feed, when that failed.
std::string FetchQuotesForBatch(const HistoryRequest& request)
{
    QuotesResult result;
    try {
        result = FetchChartQuotes(*request.chartQuotes);
    } catch (const std::exception& failure) {
        result = {QuotesOutcome::NetworkError, failure.what()};
    }
    if (result.outcome == QuotesOutcome::NetworkError)
        return "Could not reach the quote service at " + request.quotesService + " (" + result.detail + ")\n";
    if (result.outcome == QuotesOutcome::WriteFailed)
        return "Could not save the day's quotes: " + result.detail + "\n";
    return {};
}

} // namespace

void DownloadHistoryThread(const HistoryRequest& request, MessageTarget& target, Prompt& prompt,
                           AutoResetEvent& symbolTaken)
{
    const std::string quotesStatus = request.chartQuotes ? FetchQuotesForBatch(request) : std::string();

    HistoryResult result;
    try {
        result = FetchHistory(request);
    } catch (const std::exception& failure) {
        // Nothing may escape a worker; running out of memory ends the batch like a lost network.
        result = {HistoryOutcome::NetworkError, failure.what()};
    }

    if (result.outcome == HistoryOutcome::NetworkError) {
        target.Send({WM_CANCEL_DOWNLOAD, 0, std::nullopt, {}, 0});
        target.Post(
            {WM_HISTORY_DONE, 0, std::nullopt,
             quotesStatus + "Could not reach the quote service at " + request.service + " (" + result.detail + ")",
             static_cast<int>(result.outcome)});
        return;
    }

    const std::string text = HistoryOutcomeText(request, result);
    if (!text.empty())
        prompt.ShowMessage(text, PromptButtons::Ok,
                           result.outcome == HistoryOutcome::WriteFailed ? PromptIcon::Error : PromptIcon::None);
    // The next files would go to the same full disk or read-only folder: the batch
    // ends here, with one message rather than one per symbol.
    if (result.outcome == HistoryOutcome::WriteFailed)
        target.Send({WM_CANCEL_DOWNLOAD, 0, std::nullopt, {}, 0});
    target.Post({WM_HISTORY_DONE, 0, request.symbol, quotesStatus, static_cast<int>(result.outcome)});
    symbolTaken.Wait();
}

} // namespace crv
