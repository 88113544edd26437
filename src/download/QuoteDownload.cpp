#include "download/QuoteDownload.h"

#include "download/HistoryDownload.h"
#include "platform/AtomicFile.h"
#include "platform/Prompt.h"
#include "watch/QuoteLine.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace crv {

namespace {

QuoteLayout ConvertedLayout(const QuotesRequest& request, bool chart)
{
    if (chart)
        return QuoteLayout::Chart;
    return request.server == QuoteServer::RealTime ? QuoteLayout::RealTime : QuoteLayout::Basic;
}

// The fields of one answer line of the layout's request.
std::size_t AnswerFields(QuoteLayout layout)
{
    return layout == QuoteLayout::RealTime ? 7 : 9;
}

// Whether a line is one quote: a quoted symbol first and the request's number of
// fields (commas inside double quotes do not count).
bool IsQuoteLine(std::string_view line, std::size_t fields)
{
    if (line.empty() || line.front() != '"')
        return false;
    std::size_t count = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            ++count;
    }
    return count == fields;
}

// Quote data begins with the double quote of its first symbol, and every line of it
// is a quote: an answer cut short, run together or garbled must not replace the
// quotes the user has.
bool IsQuoteData(std::string_view answer, QuoteLayout layout)
{
    if (answer.empty() || answer.front() != '"')
        return false;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find('\n', start);
        if (end == std::string_view::npos)
            end = answer.size();
        if (end > start && !IsQuoteLine(answer.substr(start, end - start), AnswerFields(layout)))
            return false;
        start = end + 1;
    }
    return true;
}

// Keeps the raw answer and, when it is quote data, the quote lines made from it. The
// chart request keeps every raw answer; the watch request only quote data. An answer
// with an error status is never quote data.
QuotesResult WriteAnswer(const QuotesRequest& request, std::string answer, long status, bool chart)
{
    std::replace(answer.begin(), answer.end(), '\r', '\n');
    const QuoteLayout layout = ConvertedLayout(request, chart);
    const bool quoteData = status >= 200 && status < 300 && IsQuoteData(answer, layout);
    if (chart || quoteData) {
        if (FileError error = WriteFileAtomically(request.rawPath, answer))
            return {QuotesOutcome::WriteFailed, error.message};
    }
    if (!quoteData)
        return {QuotesOutcome::NotQuoteData, {}};
    if (FileError error = WriteFileAtomically(request.convertedPath, QuoteFileFromAnswer(answer, layout)))
        return {QuotesOutcome::WriteFailed, error.message};
    return {QuotesOutcome::Written, {}};
}

// The provider's answers to its requests, as one classic basic answer. A refusal
// with no quote at all ends it; one with some quotes keeps those.
QuotesResult FetchProviderQuotes(const QuotesRequest& request, bool chart)
{
    std::string answer;
    ServiceComplaint complaint;
    bool anyQuote = false;
    std::vector<char> buffer(kDownloadBufferSize);
    for (const ProviderQuoteRequest& part : request.requests) {
        HttpClient client(request.http);
        if (HttpError error = client.OpenUrl(part.url))
            return {QuotesOutcome::NetworkError, MaskKeys(error.message)};
        std::string body;
        HttpError error;
        while (const std::size_t piece = client.Read(buffer.data(), kDownloadBufferSize - 1, error)) {
            body.append(buffer.data(), piece);
            if (!chart && body.size() > kDownloadBufferSize - 1)
                return {QuotesOutcome::Overrun, {}};
        }
        if (error)
            return {QuotesOutcome::NetworkError, MaskKeys(error.message)};
        const QuotesAnswer quotes = request.provider->ReadQuotes(body, client.StatusCode(), part);
        if (quotes.complaint && !complaint)
            complaint = quotes.complaint;
        for (const DayQuote& quote : quotes.quotes) {
            anyQuote = anyQuote || quote.last.has_value();
            answer += BasicAnswerLine(quote) + "\r\n";
        }
    }
    if (complaint && !anyQuote)
        return {QuotesOutcome::ServiceRefused,
                std::string(request.provider->Name()) + " said: \"" + MaskKeys(complaint.said) + "\""};
    return WriteAnswer(request, std::move(answer), 200, chart);
}

} // namespace

QuotesResult FetchChartQuotes(const QuotesRequest& request)
{
    if (request.provider)
        return FetchProviderQuotes(request, true);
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
    return WriteAnswer(request, std::move(answer), client.StatusCode(), true);
}

namespace {

// One part of the watch-list request into answer; Written when it was read whole.
QuotesResult ReadWatchAnswer(HttpClient& client, const std::string& url, std::string& answer, long& status)
{
    if (HttpError error = client.OpenUrl(url))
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
    answer.assign(buffer.data(), size);
    std::replace(answer.begin(), answer.end(), '\r', '\n');
    status = client.StatusCode();
    client.Close();
    return {QuotesOutcome::Written, {}};
}

} // namespace

QuotesResult DownloadQuotes(const QuotesRequest& request)
{
    if (request.provider)
        return FetchProviderQuotes(request, false);
    // One client for every part: the parts go over the one connection it keeps alive.
    HttpClient client(request.http);
    std::string answer;
    long status = 0;
    if (QuotesResult read = ReadWatchAnswer(client, request.url, answer, status);
        read.outcome != QuotesOutcome::Written)
        return read;
    for (const std::string& url : request.moreUrls) {
        // A part that is not quote data spoils the whole: the lists keep the quotes they have.
        if (status < 200 || status >= 300 || !IsQuoteData(answer, ConvertedLayout(request, false)))
            return {QuotesOutcome::NotQuoteData, {}};
        std::string part;
        if (QuotesResult read = ReadWatchAnswer(client, url, part, status); read.outcome != QuotesOutcome::Written)
            return read;
        if (!answer.empty() && answer.back() != '\n')
            answer += '\n';
        answer += part;
    }
    return WriteAnswer(request, std::move(answer), status, false);
}

void DownloadQuotesThread(const QuotesRequest& request, MessageTarget& target, Prompt& prompt)
{
    QuotesResult result;
    try {
        result = DownloadQuotes(request);
    } catch (const std::exception& failure) {
        result = {QuotesOutcome::NetworkError, failure.what()};
    }
    if (result.outcome == QuotesOutcome::Overrun && !request.quiet)
        prompt.ShowMessage("Buffer overrun!");
    std::string status;
    if (result.outcome == QuotesOutcome::NetworkError)
        status = "Could not reach the quote service (" + MaskKeys(result.detail) + ")";
    else if (result.outcome == QuotesOutcome::ServiceRefused)
        status = "No quotes: " + result.detail;
    else if (result.outcome == QuotesOutcome::WriteFailed)
        status = "Could not save the quotes: " + result.detail;
    else if (result.outcome == QuotesOutcome::Overrun && request.quiet)
        status = "The quote service's answer was too long";
    target.Post({WM_QUOTES_DONE, request.quiet ? 1 : 0, std::nullopt, status, static_cast<int>(result.outcome)});
}

} // namespace crv
