// Quote files ("quotes.csv", "cquotes.csv") on any bytes: every line's split agrees
// with the lookup of its symbol, which finds the first line of that symbol, and a
// found row builds the current day's record of the history merge.
#include "FuzzSupport.h"

#include "pricehistory/StockRecord.h"
#include "watch/QuoteRow.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using crv::fuzz::Require;

namespace {

// The file's lines as a text-mode reader sees them: ended by LF, CR LF or a lone CR.
std::vector<std::string> Lines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

// Lookups per input: enough to reach past the first few lines, small enough to stay fast.
constexpr std::size_t kMaxLookups = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = crv::fuzz::WriteFile("quotes.csv", bytes);

    // The first value of each symbol, split line by line as the lookup does.
    CQuoteRow splitter("", path);
    Require(splitter.m_quoteSymbol.empty());
    std::map<std::string, std::array<std::string, CQuoteRow::kValueCount>> firstRows;
    const std::vector<std::string> lines = Lines(bytes);
    for (std::size_t i = 1; i < lines.size() && firstRows.size() < kMaxLookups; ++i) {
        splitter.ParseLine(lines[i].c_str());
        if (!splitter.m_quoteSymbol.empty())
            firstRows.emplace(splitter.m_quoteSymbol, splitter.m_values);
    }

    for (const auto& [symbol, values] : firstRows) {
        const CQuoteRow row(symbol, path);
        Require(row.m_quoteSymbol == symbol);
        Require(row.m_values == values);
        Require(row.m_quoteTime != 0);
        // The merge builds the day's record from a chart row and writes it as a line.
        const CStockRecord quote = CStockRecord::FromQuoteRow(row);
        const std::string line = quote.FormatCsvLine();
        Require(!line.empty() && line.back() == '\n');
    }
    // The first line never holds a quote: its symbol is not found from it.
    if (!lines.empty()) {
        splitter.ParseLine(lines[0].c_str());
        const std::string firstLineSymbol = splitter.m_quoteSymbol;
        if (!firstLineSymbol.empty() && firstRows.count(firstLineSymbol) == 0 && firstRows.size() < kMaxLookups) {
            bool laterLine = false;
            for (std::size_t i = 1; i < lines.size() && !laterLine; ++i) {
                splitter.ParseLine(lines[i].c_str());
                laterLine = splitter.m_quoteSymbol == firstLineSymbol;
            }
            const CQuoteRow row(firstLineSymbol, path);
            Require(row.m_quoteSymbol.empty() != laterLine);
        }
    }
    return 0;
}
