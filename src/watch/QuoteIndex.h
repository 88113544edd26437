#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace crv {

// The quote lines of a quote file's bytes by symbol, read once: a download of many
// symbols is then taken into the lists without reading the file again for each item.
// Finds what CQuoteRow::FindSymbolIn finds: the first line after the first one whose
// symbol field, without its wrapping characters and upper-cased, equals the symbol.
// Keeps views into the bytes, which must outlive it.
class QuoteIndex {
public:
    explicit QuoteIndex(std::string_view fileBytes);

    // The quote line of the symbol; empty when there is none (or the symbol is empty).
    std::string_view Find(const std::string& symbol) const;
    std::size_t Size() const { return m_lines.size(); }

private:
    std::unordered_map<std::string, std::string_view> m_lines;
};

} // namespace crv
