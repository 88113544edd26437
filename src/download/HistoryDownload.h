#pragma once

#include "download/HttpClient.h"
#include "download/Provider.h"
#include "download/QuoteDownload.h"
#include "download/QuoteService.h"
#include "download/WindowMessage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace crv {

class AutoResetEvent;
class Prompt;

// The receive buffer of a history or quote answer; an answer must fit in one byte less.
constexpr std::size_t kDownloadBufferSize = 50000;
// A history answer shorter than this means the service has no data for the symbol.
constexpr std::size_t kShortestHistory = 80;
// The most bytes a history answer may have when more than two years are asked for,
// or a provider is asked (whose answers are longer for the same days).
constexpr std::size_t kLongHistoryLimit = 256u << 20;

// One symbol's history download, owned by its worker.
struct HistoryRequest {
    std::string symbol;    // as typed
    std::string url;       // the history request for the symbol and the day
    std::string cachePath; // where the answer is kept: the symbol's .stk file, in whatever letter case it exists
    std::string service;   // the endpoint's base URL, named when it cannot be reached
    HttpOptions http;
    // The day's quotes of the whole batch, fetched first by the batch's first worker
    // (off the user-interface thread, so that a slow service cannot freeze it).
    std::optional<QuotesRequest> chartQuotes;
    std::string quotesService; // the quote endpoint's base URL, named when it cannot be reached
    // A data service of today in place of the classic one: its answer is read and
    // written as the cache text. Unset for the classic service, whose answer is kept as sent.
    std::optional<Provider> provider;
    RequestDate today; // the day the request asks up to
    // The most bytes the answer may have: one less than the classic receive buffer, or
    // kLongHistoryLimit for longer histories and for providers.
    std::size_t answerLimit = kDownloadBufferSize - 1;
};

enum class HistoryOutcome {
    Cached = 0,     // the answer was written to the cache file
    NoData,         // short answer, error status or not history data; nothing written
    Overran,        // the answer did not fit in the buffer; nothing written
    Refused,        // the symbol cannot name a file of the current folder; nothing asked
    WriteFailed,    // the cache file could not be written; the old one is unchanged
    NetworkError,   // the service could not be reached or the answer broke off
    ServiceRefused, // a provider refused, or sent no day the charts can use; nothing written,
                    // and the batch goes on as after NoData
};

struct HistoryResult {
    HistoryOutcome outcome = HistoryOutcome::Cached;
    std::string detail;         // the network or file error, when there is one
    ServiceComplaint complaint; // what a provider said, for ServiceRefused
};

// Whether a symbol can safely name its cache file: no folder separators, not "." or
// "..", no control characters, not empty. ^SPX, BRK.B and 0700.HK are fine.
bool IsSafeSymbol(std::string_view symbol);

// Whether an answer's first line (ended by CR, LF or a zero byte, as the loader
// reads it) names the "Date" and "Close" columns of a history.
bool LooksLikeHistory(std::string_view answer);

// Whether an answer looks like a history and at least one of its later lines is a
// day the chart loader takes: only such an answer may replace a cache file.
bool HoldsAHistoryDay(std::string_view answer);

// Fetches the history and keeps it in the cache file when it is sound. Shows nothing.
HistoryResult FetchHistory(const HistoryRequest& request);

// The message box text for an outcome, or "" when there is none to show.
std::string HistoryOutcomeText(const HistoryRequest& request, const HistoryResult& result);

// The history worker: fetches the chart quotes when it has them to fetch, then the
// history, shows the outcome's message box (the prompt must be usable from any
// thread), then posts WM_HISTORY_DONE with its symbol and waits for symbolTaken.
// When the cache file could not be written it sends WM_CANCEL_DOWNLOAD before that,
// so that the batch ends with this symbol. After a network error it sends
// WM_CANCEL_DOWNLOAD, posts WM_HISTORY_DONE without a symbol and does not wait.
void DownloadHistoryThread(const HistoryRequest& request, MessageTarget& target, Prompt& prompt,
                           AutoResetEvent& symbolTaken);

} // namespace crv
