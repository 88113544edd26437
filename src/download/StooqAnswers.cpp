#include "download/StooqAnswers.h"

#include "download/PriceCsv.h"
#include "platform/Text.h"
#include "platform/Tokenizer.h"

#include <algorithm>

namespace crv {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool Mentions(std::string_view body, std::string_view lowerWords)
{
    return Lower(body.substr(0, 2000)).find(lowerWords) != std::string::npos;
}

// What a body that is no price table says, or nothing when it is one.
ServiceComplaint Complaint(std::string_view body, long status, bool table)
{
    const ServiceFault byStatus = FaultOfStatus(status);
    if (Mentions(body, "exceeded the daily hits limit"))
        return {ServiceFault::RateLimit, SaidText(body)};
    if (byStatus != ServiceFault::None)
        return {byStatus, SaidText(body)};
    if (table)
        return {};
    if (Mentions(body, "no data"))
        return {ServiceFault::UnknownSymbol, SaidText(body)};
    if (Mentions(body, "apikey") || Mentions(body, "api key"))
        return {ServiceFault::KeyRejected, SaidText(body)};
    return {ServiceFault::Unreadable, SaidText(body)};
}

} // namespace

std::string StooqSymbol(std::string_view symbol)
{
    std::string spelled = Lower(symbol);
    if (!spelled.empty() && spelled.front() != '^' && spelled.find('.') == std::string::npos)
        spelled += ".us";
    return spelled;
}

HistoryAnswer ReadStooqHistory(std::string_view body, long status)
{
    const bool table = HasPriceHeader(body);
    if (ServiceComplaint complaint = Complaint(body, status, table)) {
        HistoryAnswer refused;
        refused.complaint = std::move(complaint);
        return refused;
    }
    HistoryAnswer answer = ReadPriceCsv(body);
    answer.columns.adjClose = false;
    if (answer.days.empty())
        answer.complaint = {ServiceFault::UnknownSymbol, SaidText(body)};
    return answer;
}

QuotesAnswer ReadStooqQuotes(std::string_view body, long status, const std::vector<std::string>& symbols)
{
    QuotesAnswer answer;
    for (const std::string& symbol : symbols)
        answer.quotes.push_back(QuoteOf(symbol));
    LineSplitter lines(body);
    std::string_view line;
    const bool header = lines.Next(line) && !CsvFields(line).empty() &&
                        Lower(CsvFields(line).front()).find("symbol") != std::string::npos;
    if (ServiceComplaint complaint = Complaint(body, status, header)) {
        answer.complaint = std::move(complaint);
        return answer;
    }
    while (lines.Next(line)) {
        const std::vector<std::string_view> f = CsvFields(line);
        if (f.size() < 8)
            continue;
        const std::string answered = Lower(f[0]);
        for (DayQuote& quote : answer.quotes) {
            if (StooqSymbol(quote.symbol) != answered && Lower(quote.symbol) != answered)
                continue;
            if (const auto date = ParseIsoDate(f[1])) {
                quote.year = date->year;
                quote.month = date->month;
                quote.day = date->day;
            }
            if (f[2] != "N/D")
                quote.time = std::string(f[2]);
            quote.open = ParseDecimal(f[3]);
            quote.high = ParseDecimal(f[4]);
            quote.low = ParseDecimal(f[5]);
            quote.last = ParseDecimal(f[6]);
            quote.volume = ParseShares(f[7]);
        }
    }
    return answer;
}

} // namespace crv
