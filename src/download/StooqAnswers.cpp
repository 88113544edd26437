#include "download/StooqAnswers.h"

#include "download/PriceCsv.h"
#include "platform/Text.h"
#include "platform/Tokenizer.h"

#include <utility>

namespace crv {

namespace {

// What a body that is no price table says, or nothing when it is one. The words are
// looked for in the first 2000 bytes, lowered once for all of them.
ServiceComplaint Complaint(std::string_view body, long status, bool table)
{
    const ServiceFault byStatus = FaultOfStatus(status);
    const std::string lower = LowerCase(body.substr(0, 2000));
    const auto mentions = [&](std::string_view lowerWords) { return lower.find(lowerWords) != std::string::npos; };
    if (mentions("exceeded the daily hits limit"))
        return {ServiceFault::RateLimit, SaidText(body)};
    if (byStatus != ServiceFault::None)
        return {byStatus, SaidText(body)};
    if (table)
        return {};
    if (mentions("no data"))
        return {ServiceFault::UnknownSymbol, SaidText(body)};
    if (mentions("apikey") || mentions("api key"))
        return {ServiceFault::KeyRejected, SaidText(body)};
    return {ServiceFault::Unreadable, SaidText(body)};
}

} // namespace

std::string StooqSymbol(std::string_view symbol)
{
    std::string spelled = LowerCase(symbol);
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
    // Each symbol in both spellings the answer may use, made once for all lines.
    std::vector<std::pair<std::string, std::string>> spellings;
    answer.quotes.reserve(symbols.size());
    spellings.reserve(symbols.size());
    for (const std::string& symbol : symbols) {
        answer.quotes.push_back(QuoteOf(symbol));
        spellings.emplace_back(StooqSymbol(symbol), LowerCase(symbol));
    }
    LineSplitter lines(body);
    std::string_view line;
    std::vector<std::string_view> f;
    if (lines.Next(line))
        SplitCsvLine(line, f);
    const bool header = !f.empty() && LowerCase(f.front()).find("symbol") != std::string::npos;
    if (ServiceComplaint complaint = Complaint(body, status, header)) {
        answer.complaint = std::move(complaint);
        return answer;
    }
    while (lines.Next(line)) {
        SplitCsvLine(line, f);
        if (f.size() < 8)
            continue;
        for (std::size_t i = 0; i < answer.quotes.size(); ++i) {
            DayQuote& quote = answer.quotes[i];
            if (!EqualsLowerCased(f[0], spellings[i].first) && !EqualsLowerCased(f[0], spellings[i].second))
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
