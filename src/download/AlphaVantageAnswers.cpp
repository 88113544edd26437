#include "download/AlphaVantageAnswers.h"

#include "download/PriceCsv.h"
#include "platform/Tokenizer.h"

#include <nlohmann/json.hpp>

namespace crv {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool LooksLikeJson(std::string_view body)
{
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && body[first] == '{';
}

ServiceFault FaultOfWords(const std::string& key, const std::string& said)
{
    const std::string words = Lower(said);
    const bool limit = words.find("rate limit") != std::string::npos ||
                       words.find("call frequency") != std::string::npos ||
                       words.find("requests per") != std::string::npos;
    const bool apiKey = words.find("apikey") != std::string::npos || words.find("api key") != std::string::npos;
    if (limit)
        return ServiceFault::RateLimit;
    if (apiKey)
        return ServiceFault::KeyRejected;
    if (key == "Error Message")
        return ServiceFault::UnknownSymbol;
    return ServiceFault::RateLimit;
}

} // namespace

ServiceComplaint AlphaVantageComplaint(std::string_view body, long status)
{
    if (LooksLikeJson(body)) {
        const nlohmann::json json = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
        if (json.is_object()) {
            for (const char* key : {"Error Message", "Information", "Note"}) {
                const auto found = json.find(key);
                if (found == json.end())
                    continue;
                const std::string said = found->is_string() ? found->get<std::string>() : found->dump();
                return {FaultOfWords(key, said), SaidText(said)};
            }
            // An empty object, or {"Global Quote": {}}: nothing for the symbol.
            if (status >= 200 && status < 300)
                return {ServiceFault::UnknownSymbol, SaidText(body)};
        }
    }
    if (const ServiceFault fault = FaultOfStatus(status); fault != ServiceFault::None)
        return {fault, SaidText(body)};
    return {};
}

HistoryAnswer ReadAlphaVantageHistory(std::string_view body, long status)
{
    HistoryAnswer answer;
    if ((answer.complaint = AlphaVantageComplaint(body, status)))
        return answer;
    if (!HasPriceHeader(body)) {
        answer.complaint = {ServiceFault::Unreadable, SaidText(body)};
        return answer;
    }
    answer = ReadPriceCsv(body);
    answer.columns.adjClose = false;
    if (answer.days.empty())
        answer.complaint = {ServiceFault::UnknownSymbol, SaidText(body)};
    return answer;
}

QuotesAnswer ReadAlphaVantageQuote(std::string_view body, long status, const std::string& symbol)
{
    QuotesAnswer answer;
    answer.quotes.push_back(QuoteOf(symbol));
    if ((answer.complaint = AlphaVantageComplaint(body, status)))
        return answer;
    LineSplitter lines(body);
    std::string_view line;
    if (!lines.Next(line) || Lower(std::string(CsvFields(line).front())) != "symbol") {
        answer.complaint = {ServiceFault::Unreadable, SaidText(body)};
        return answer;
    }
    while (lines.Next(line)) {
        const std::vector<std::string_view> f = CsvFields(line);
        if (f.size() < 9)
            continue;
        DayQuote& quote = answer.quotes.front();
        quote.open = ParseDecimal(f[1]);
        quote.high = ParseDecimal(f[2]);
        quote.low = ParseDecimal(f[3]);
        quote.last = ParseDecimal(f[4]);
        quote.volume = ParseShares(f[5]);
        if (const auto date = ParseIsoDate(f[6])) {
            quote.year = date->year;
            quote.month = date->month;
            quote.day = date->day;
        }
        quote.change = ParseDecimal(f[8]);
        break;
    }
    return answer;
}

} // namespace crv
