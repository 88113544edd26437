// Quote files ("quotes.csv", "cquotes.csv") on any bytes: the lookup of a symbol finds
// the first line of that symbol, never the file's first line, and gives that line's
// split; a found row builds the current day's record of the history merge.
#include "FuzzSupport.h"

#include "download/LatestQuoteMerge.h"
#include "watch/QuoteRow.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using crv::fuzz::Require;

namespace {

// The file's lines as a text-mode reader sees them: ended by LF, CR LF or a lone CR.
// Written apart from the splitter the lookup uses, so that the two check each other.
void SplitLines(std::string_view bytes, std::vector<std::string_view>& lines)
{
    lines.clear();
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
}

// A line's symbol, also written apart from the quote row: the first field (up to a
// comma or a zero byte) without its first and last character, letters a-z upper-cased.
void SymbolOf(std::string_view line, std::string& symbol)
{
    const std::string_view field = line.substr(0, line.find_first_of(std::string_view(",\0", 2)));
    symbol.clear();
    if (field.size() < 2)
        return;
    for (char c : field.substr(1, field.size() - 2))
        symbol += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Lookups per input: enough to reach past the first few lines, small enough to stay fast.
constexpr std::size_t kMaxLookups = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Kept from input to input, so that their memory is reused.
    static std::vector<std::string_view> lines;
    static std::vector<std::string> symbols; // of each line
    SplitLines(bytes, lines);
    if (symbols.size() < lines.size())
        symbols.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        SymbolOf(lines[i], symbols[i]);
    // Where a symbol first stands after the file's first line; lines.size() when it does not.
    const auto firstLineOf = [&](const std::string& symbol) {
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (symbols[i] == symbol)
                return i;
        return lines.size();
    };

    CQuoteRow row;
    Require(!row.FindSymbolIn(bytes, "") && row.m_quoteSymbol.empty());
    CQuoteRow split;
    std::size_t lookups = 0;
    for (std::size_t i = 1; i < lines.size() && lookups < kMaxLookups; ++i) {
        if (symbols[i].empty() || firstLineOf(symbols[i]) != i)
            continue;
        ++lookups;
        Require(row.FindSymbolIn(bytes, symbols[i]));
        split.ParseLine(lines[i]);
        Require(row.m_quoteSymbol == symbols[i] && split.m_quoteSymbol == symbols[i]);
        Require(row.m_values == split.m_values);
        // The merge builds the day's record from a chart row and writes it as a line.
        const std::string text = crv::RecordFromQuoteRow(row).FormatCsvLine();
        Require(!text.empty() && text.back() == '\n');
    }
    // The first line never holds a quote: its symbol is found only on a later line.
    if (!lines.empty() && !symbols[0].empty()) {
        const bool later = firstLineOf(symbols[0]) < lines.size();
        Require(row.FindSymbolIn(bytes, symbols[0]) == later);
        Require(row.m_quoteSymbol.empty() != later);
    }
    // Symbols that differ from a line's by one byte more or less are not found.
    if (!lines.empty() && !symbols[0].empty()) {
        for (const std::string& other : {symbols[0] + "\x7f", symbols[0].substr(0, symbols[0].size() - 1)}) {
            if (firstLineOf(other) == lines.size()) {
                Require(!row.FindSymbolIn(bytes, other));
                Require(row.m_quoteSymbol.empty());
            }
        }
    }
    return 0;
}
