#include "watch/QuoteIndex.h"

#include "platform/Text.h"
#include "platform/Tokenizer.h"

namespace crv {

QuoteIndex::QuoteIndex(std::string_view fileBytes)
{
    LineSplitter lines(fileBytes);
    std::string_view line;
    if (!lines.Next(line)) // the first line never holds a quote
        return;
    while (lines.Next(line)) {
        Tokenizer fields(line);
        std::string_view first;
        fields.NextToken(first, ',');
        if (first.size() < 3)
            continue; // no symbol between the wrapping characters
        // emplace keeps the first line of a symbol, as the lookup line by line does.
        m_lines.emplace(UpperCase(first.substr(1, first.size() - 2)), line);
    }
}

std::string_view QuoteIndex::Find(const std::string& symbol) const
{
    if (symbol.empty())
        return {};
    const auto found = m_lines.find(symbol);
    return found == m_lines.end() ? std::string_view() : found->second;
}

} // namespace crv
