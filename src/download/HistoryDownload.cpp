#include "download/HistoryDownload.h"

#include "download/AutoResetEvent.h"
#include "platform/AtomicFile.h"
#include "platform/Prompt.h"
#include "platform/Tokenizer.h"
#include "pricehistory/HistoryCacheText.h"
#include "pricehistory/StockData.h"

#include <algorithm>

#include <vector>

namespace crv {

bool IsSafeSymbol(std::string_view symbol)
{
    if (symbol.empty() || symbol == "." || symbol == "..")
        return false;
    for (char c : symbol) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 symbol are negative and would pass
        // as below 0x20, so the cast keeps such symbols from being refused.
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
    // The bound is <= so that the last field, which has no comma after it, also ends the loop. For
    // "Date,Close" start goes 0, 5, 11, and 11 is past the length of 10. Names must match exactly:
    // "date" or " Close" does not count.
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
    // Uses the chart loader's own parser, so this test and a later load agree. The header goes
    // first because it sets which columns ParseLine expects, and parsing stops at the first
    // accepted day.
    CStockData history;
    LineSplitter lines(answer);
    std::string_view line;
    lines.Next(line);
    history.ParseHeader(line);
    while (history.m_records.empty() && lines.Next(line))
        history.ParseLine(line);
    return !history.m_records.empty();
}

namespace {

// The answer's body, at most limit bytes; overran when more would have come.
struct Body {
    std::string bytes;
    bool overran = false;
};

HttpError ReadBody(HttpClient& client, std::size_t limit, Body& body)
{
    HttpError error;
    // The classic answer has always been read into one buffer of this size.
    constexpr std::size_t kPiece = kDownloadBufferSize - 1;
    std::vector<char> buffer(std::min(limit, kPiece));
    while (body.bytes.size() < limit) {
        const std::size_t room = std::min(buffer.size(), limit - body.bytes.size());
        const std::size_t size = client.Read(buffer.data(), room, error);
        if (error)
            return error;
        body.bytes.append(buffer.data(), size);
        // A short read is the end of the body, or a failure the next read reports.
        if (size < room)
            break;
    }
    char more[100];
    const std::size_t extra = client.Read(more, sizeof more, error);
    body.overran = extra > 0;
    return error;
}

} // namespace

HistoryResult FetchHistory(const HistoryRequest& request)
{
    if (!IsSafeSymbol(request.symbol))
        return {HistoryOutcome::Refused, {}, {}};

    HttpClient client(request.http);
    if (HttpError error = client.OpenUrl(request.url))
        return {HistoryOutcome::NetworkError, MaskKeys(error.message), {}};
    Body body;
    if (HttpError error = ReadBody(client, request.answerLimit, body))
        return {HistoryOutcome::NetworkError, MaskKeys(error.message), {}};
    if (body.overran)
        return {HistoryOutcome::Overran, {}, {}};

    const long status = client.StatusCode();
    if (request.provider) {
        HistoryAnswer answer = request.provider->ReadHistory(body.bytes, status, request.today);
        if (answer.complaint) {
            answer.complaint.said = MaskKeys(answer.complaint.said);
            return {HistoryOutcome::ServiceRefused, {}, answer.complaint};
        }
        const std::string text = HistoryCacheText(std::move(answer.days), answer.columns);
        // Days the charts cannot use (prices of zero) would leave a file without a chart.
        if (!HoldsAHistoryDay(text))
            return {HistoryOutcome::ServiceRefused, {}, {ServiceFault::UnknownSymbol, "no day with prices"}};
        if (FileError written = WriteFileAtomically(request.cachePath, text))
            return {HistoryOutcome::WriteFailed, written.message, {}};
        return {HistoryOutcome::Cached, {}, {}};
    }

    const std::string_view answer(body.bytes);
    // Only a history may replace the cache: an error page would wipe out a good file.
    if (answer.size() < kShortestHistory || status < 200 || status >= 300 || !HoldsAHistoryDay(answer))
        return {HistoryOutcome::NoData, {}, {}};
    if (FileError written = WriteFileAtomically(request.cachePath, answer))
        return {HistoryOutcome::WriteFailed, written.message, {}};
    return {HistoryOutcome::Cached, {}, {}};
}

namespace {

// What the provider's refusal means, in a sentence that names the symbol.
std::string RefusalText(const HistoryRequest& request, const ServiceComplaint& complaint)
{
    const std::string service = request.provider ? request.provider->Name() : "the quote service";
    const std::string said =
        complaint.said.empty() ? std::string() : " (" + service + " said: \"" + complaint.said + "\")";
    switch (complaint.fault) {
    case ServiceFault::RateLimit:
        return "No data for " + request.symbol + ": " + service +
               " has reached the limit of requests it answers for now. Try again later" + said + ".";
    case ServiceFault::KeyRejected:
        return "No data for " + request.symbol + ": " + service +
               " refused the API key, which is missing or wrong. Enter it in Preferences, on the Watch Lists page" +
               said + ".";
    case ServiceFault::UnknownSymbol:
        return "No data available for " + request.symbol + said;
    case ServiceFault::ServiceDown:
        return "No data for " + request.symbol + ": " + service + " is not working at the moment" + said + ".";
    case ServiceFault::Unreadable:
    case ServiceFault::None:
        break;
    }
    return "No data for " + request.symbol + ": " + service + " sent an answer that is no price history" + said + ".";
}

} // namespace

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
    case HistoryOutcome::ServiceRefused:
        return RefusalText(request, result.complaint);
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
        return "Could not reach the quote service at " + MaskKeys(request.quotesService) + " (" +
               MaskKeys(result.detail) + ")\n";
    if (result.outcome == QuotesOutcome::ServiceRefused)
        return "No quotes of the day: " + MaskKeys(result.detail) + "\n";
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
        result = {HistoryOutcome::NetworkError, failure.what(), {}};
    }

    if (result.outcome == HistoryOutcome::NetworkError) {
        target.Send({WM_CANCEL_DOWNLOAD, 0, std::nullopt, {}, 0});
        target.Post({WM_HISTORY_DONE, 0, std::nullopt,
                     quotesStatus + "Could not reach the quote service at " + MaskKeys(request.service) + " (" +
                         MaskKeys(result.detail) + ")",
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
