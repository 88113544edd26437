#include "download/QuoteDownload.h"

#include "download/HistoryDownload.h"
#include "platform/AtomicFile.h"
#include "platform/Prompt.h"
#include "watch/QuoteLine.h"

#include <algorithm>
#include <vector>

namespace crv {

namespace {

QuoteLayout ConvertedLayout(const QuotesRequest& request, bool chart)
{
    if (chart)
        return QuoteLayout::Chart;
    return request.server == QuoteServer::RealTime ? QuoteLayout::RealTime : QuoteLayout::Basic;
}

// Keeps the raw answer and, when it is quote data, the quote lines made from it. The
// chart request keeps every raw answer; the watch request only quote data.
QuotesResult WriteAnswer(const QuotesRequest& request, std::string answer, bool chart)
{
    std::replace(answer.begin(), answer.end(), '\r', '\n');
    const bool quoteData = !answer.empty() && answer.front() == '"';
    if (chart || quoteData) {
        if (FileError error = WriteFileAtomically(request.rawPath, answer))
            return {QuotesOutcome::WriteFailed, error.message};
    }
    if (!quoteData)
        return {QuotesOutcome::NotQuoteData, {}};
    if (FileError error = WriteFileAtomically(request.convertedPath,
                                              QuoteFileFromAnswer(answer, ConvertedLayout(request, chart))))
        return {QuotesOutcome::WriteFailed, error.message};
    return {QuotesOutcome::Written, {}};
}

} // namespace

QuotesResult FetchChartQuotes(const QuotesRequest& request)
{
    HttpClient client(request.http);
    if (HttpError error = client.OpenUrl(request.url))
        return {QuotesOutcome::NetworkError, error.message};
    std::vector<char> buffer(kDownloadBufferSize);
    std::string answer;
    HttpError error;
    while (const std::size_t piece = client.Read(buffer.data(), kDownloadBufferSize - 1, error))
        answer.append(buffer.data(), piece);
    if (error)
        return {QuotesOutcome::NetworkError, error.message};
    return WriteAnswer(request, std::move(answer), true);
}

QuotesResult DownloadQuotes(const QuotesRequest& request)
{
    HttpClient client(request.http);
    if (HttpError error = client.OpenUrl(request.url))
        return {QuotesOutcome::NetworkError, error.message};
    std::vector<char> buffer(kDownloadBufferSize);
    const std::size_t limit = kDownloadBufferSize - 1;
    std::size_t size = 0;
    HttpError error;
    // Every read is limited to the room left in the buffer.
    while (size < limit) {
        const std::size_t piece = client.Read(buffer.data() + size, limit - size, error);
        if (piece == 0)
            break;
        size += piece;
    }
    if (error)
        return {QuotesOutcome::NetworkError, error.message};
    if (size == limit) {
        char more = 0;
        if (client.Read(&more, 1, error) > 0)
            return {QuotesOutcome::Overrun, {}};
        if (error)
            return {QuotesOutcome::NetworkError, error.message};
    }
    return WriteAnswer(request, std::string(buffer.data(), size), false);
}

void DownloadQuotesThread(const QuotesRequest& request, MessageTarget& target, Prompt& prompt)
{
    QuotesResult result;
    try {
        result = DownloadQuotes(request);
    } catch (const std::exception& failure) {
        result = {QuotesOutcome::NetworkError, failure.what()};
    }
    if (result.outcome == QuotesOutcome::Overrun)
        prompt.MessageBox("Buffer overrun!");
    std::string status;
    if (result.outcome == QuotesOutcome::NetworkError)
        status = "Could not reach the quote service (" + result.detail + ")";
    else if (result.outcome == QuotesOutcome::WriteFailed)
        status = "Could not save the quotes: " + result.detail;
    target.Post({WM_QUOTES_DONE, 0, std::nullopt, status, static_cast<int>(result.outcome)});
}

} // namespace crv
