#include "download/ServiceAnswer.h"

#include "platform/Tokenizer.h"

#include <algorithm>

namespace crv {

DayQuote QuoteOf(const std::string& symbol)
{
    DayQuote quote;
    quote.symbol = symbol;
    return quote;
}

ServiceFault FaultOfStatus(long status)
{
    if (status >= 200 && status < 300)
        return ServiceFault::None;
    if (status == 429)
        return ServiceFault::RateLimit;
    if (status == 401 || status == 403)
        return ServiceFault::KeyRejected;
    if (status == 404)
        return ServiceFault::UnknownSymbol;
    if (status >= 500)
        return ServiceFault::ServiceDown;
    return ServiceFault::Unreadable;
}

std::string SaidText(std::string_view body)
{
    constexpr std::size_t kMost = 200;
    LineSplitter lines(body);
    std::string_view line;
    // The first line with something on it.
    while (lines.Next(line) && line.find_first_not_of(" \t") == std::string_view::npos) {
    }
    std::string said;
    said.reserve(std::min(line.size(), kMost + 3));
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        if (said.size() == kMost) {
            said += "...";
            break;
        }
        said += c;
    }
    while (!said.empty() && said.back() == ' ')
        said.pop_back();
    return said;
}

} // namespace crv
