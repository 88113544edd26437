#pragma once

#include "download/HttpClient.h"
#include "download/Provider.h"
#include "download/WindowMessage.h"
#include "watch/QuoteRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace crv {

class Prompt;

// Where a quote request goes and which files its answer lands in.
struct QuotesRequest {
    std::string url;
    std::string rawPath;       // the answer with CR turned into LF: "quotes3.csv" or "quotes2.csv"
    std::string convertedPath; // quote lines: "cquotes.csv" or "quotes.csv"
    QuoteServer server = QuoteServer::Basic;
    HttpOptions http;
    // The watch-list request in parts: these are asked after url, in order, and their
    // answers follow its answer. Every part must bring quote data, or nothing is written.
    std::vector<std::string> moreUrls;
    // No message box: a refresh by the clock reports through its completion message only.
    bool quiet = false;
    // A data service of today in place of the classic one: its requests (url is then
    // unused), whose answers become the classic basic answer before they are kept.
    std::optional<Provider> provider;
    std::vector<ProviderQuoteRequest> requests;
};

enum class QuotesOutcome {
    Written = 0,    // raw and converted files rewritten
    NotQuoteData,   // an error status, or not a quote on every line: converted file kept
    Overrun,        // the answer was longer than the buffer allows: nothing written
    NetworkError,   // nothing written
    WriteFailed,    // a file could not be written; it keeps its old content
    ServiceRefused, // a provider refused (detail says how) and sent no quote: nothing written
};

struct QuotesResult {
    QuotesOutcome outcome = QuotesOutcome::Written;
    std::string detail;
};

// The chart-quote request, on the calling thread: the whole answer goes to the raw
// file (no size limit) and, when it is quote data, its chart quote lines to the
// converted file. Files are replaced only once complete; after a network error both
// keep their earlier content.
QuotesResult FetchChartQuotes(const QuotesRequest& request);

// The watch-list request: the answer to each part must fit in the 50,000-byte buffer
// (one byte kept free); a longer one is an overrun and nothing is written. Shows nothing.
QuotesResult DownloadQuotes(const QuotesRequest& request);

// The watch-list worker: DownloadQuotes, "Buffer overrun!" when an answer was too
// long (the prompt must be usable from any thread; not for a quiet request), then
// always posts WM_QUOTES_DONE, whose wParam is 1 for a quiet request and 0 otherwise.
void DownloadQuotesThread(const QuotesRequest& request, MessageTarget& target, Prompt& prompt);

} // namespace crv
