#include "download/AlphaVantageAnswers.h"

#include "download/PriceCsv.h"
#include "platform/Text.h"
#include "platform/Tokenizer.h"

#include <nlohmann/json.hpp>

namespace crv {

namespace {

// Whether the body can be a JSON object: braces first and last, past the white space
// JSON allows around it. Whatever else is not worth parsing.
bool LooksLikeJson(std::string_view body)
{
    constexpr std::string_view kJsonSpace = " \t\r\n";
    const std::size_t first = body.find_first_not_of(kJsonSpace);
    const std::size_t last = body.find_last_not_of(kJsonSpace);
    return first != std::string_view::npos && body[first] == '{' && body[last] == '}';
}

ServiceFault FaultOfWords(const std::string& key, const std::string& said)
{
    const std::string words = LowerCase(said);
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

// The keys of a refusal, in the order they are looked for.
constexpr const char* kRefusalKeys[] = {"Error Message", "Information", "Note"};
constexpr int kRefusalKeyCount = 3;

// Reads a body as JSON without building it: whether it is an object, and for each
// refusal key whether the object has it and its text when it is a string (a key given
// twice keeps its last value, as the parsed object does). Only a refusal key with
// another kind of value needs the object built, for its JSON text.
class RefusalScan : public nlohmann::json_sax<nlohmann::json> {
public:
    bool isObject = false;
    struct Found {
        bool present = false;
        bool isString = false;
        std::string text;
    };
    Found found[kRefusalKeyCount];

    bool null() override { return Value(false, nullptr); }
    bool boolean(bool) override { return Value(false, nullptr); }
    bool number_integer(number_integer_t) override { return Value(false, nullptr); }
    bool number_unsigned(number_unsigned_t) override { return Value(false, nullptr); }
    bool number_float(number_float_t, const string_t&) override { return Value(false, nullptr); }
    bool string(string_t& value) override { return Value(true, &value); }
    bool binary(binary_t&) override { return Value(false, nullptr); }
    bool start_object(std::size_t) override
    {
        if (m_depth == 0)
            isObject = true;
        Value(false, nullptr);
        ++m_depth;
        return true;
    }
    bool key(string_t& name) override
    {
        m_pendingKey = -1;
        if (m_depth == 1 && isObject)
            for (int i = 0; i < kRefusalKeyCount; ++i)
                if (name == kRefusalKeys[i])
                    m_pendingKey = i;
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override
    {
        Value(false, nullptr);
        ++m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // A value begins; at the object's top level it is the value of the last key.
    bool Value(bool isString, const std::string* text)
    {
        if (m_depth == 1 && m_pendingKey >= 0) {
            Found& key = found[m_pendingKey];
            key.present = true;
            key.isString = isString;
            key.text = isString ? *text : std::string();
        }
        m_pendingKey = -1;
        return true;
    }

    int m_depth = 0;
    int m_pendingKey = -1;
};

} // namespace

ServiceComplaint AlphaVantageComplaint(std::string_view body, long status)
{
    if (LooksLikeJson(body)) {
        RefusalScan scan;
        if (nlohmann::json::sax_parse(body.begin(), body.end(), &scan) && scan.isObject) {
            for (int i = 0; i < kRefusalKeyCount; ++i) {
                const RefusalScan::Found& found = scan.found[i];
                if (!found.present)
                    continue;
                std::string said = found.text;
                if (!found.isString)
                    said = nlohmann::json::parse(body.begin(), body.end(), nullptr, false)[kRefusalKeys[i]].dump();
                return {FaultOfWords(kRefusalKeys[i], said), SaidText(said)};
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
    std::vector<std::string_view> f;
    if (lines.Next(line))
        SplitCsvLine(line, f);
    if (f.empty() || LowerCase(f.front()) != "symbol") {
        answer.complaint = {ServiceFault::Unreadable, SaidText(body)};
        return answer;
    }
    while (lines.Next(line)) {
        SplitCsvLine(line, f);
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
