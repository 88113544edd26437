#include "watch/QuoteRow.h"

#include "platform/ReadWholeFile.h"
#include "platform/Text.h"
#include "platform/Tokenizer.h"

namespace {

// The symbol of a quote line as written: its first field without the one character
// that wraps it on each side, whatever they are; empty for a field of fewer than two.
std::string_view SymbolField(std::string_view line)
{
    crv::Tokenizer fields(line);
    std::string_view first;
    fields.NextToken(first, ',');
    return first.size() < 2 ? std::string_view() : first.substr(1, first.size() - 2);
}

} // namespace

CQuoteRow::CQuoteRow(const std::string& symbol) : CQuoteRow(symbol, std::string(crv::kWatchQuoteFile)) {}

CQuoteRow::CQuoteRow(const std::string& symbol, ForCharts) : CQuoteRow(symbol, std::string(crv::kChartQuoteFile)) {}

CQuoteRow::CQuoteRow(const std::string& symbol, const std::string& quoteFile) : m_quoteFile(quoteFile)
{
    FindSymbol(symbol);
}

bool CQuoteRow::FindSymbol(const std::string& symbol)
{
    std::string bytes;
    const crv::FileRead read = crv::ReadFileContents(m_quoteFile, bytes);
    if (read.opened)
        m_quoteTime = read.lastWrite;
    if (!read.complete) {
        Empty();
        return false;
    }
    return FindSymbolIn(bytes, symbol);
}

bool CQuoteRow::FindSymbolIn(std::string_view fileBytes, const std::string& symbol)
{
    crv::LineSplitter lines(fileBytes);
    std::string_view line;
    if (!symbol.empty() && lines.Next(line)) { // the first line never holds a quote
        while (lines.Next(line)) {
            // Only the symbol's field of the lines passed over: the values of the one found.
            if (crv::EqualsUpperCased(SymbolField(line), symbol)) {
                ParseLine(line);
                return true;
            }
        }
    }
    Empty();
    return false;
}

void CQuoteRow::ParseLine(std::string_view line)
{
    m_quoteSymbol = crv::UpperCase(SymbolField(line));
    crv::Tokenizer fields(line);
    std::string_view symbol;
    fields.NextToken(symbol, ',');
    for (int i = 0; i < kValueCount - 1; ++i)
        fields.NextToken(m_values[static_cast<std::size_t>(i)], ',');
    fields.NextToken(m_values[kValueCount - 1], '\0');
}

void CQuoteRow::Empty()
{
    m_quoteSymbol.clear();
    for (std::string& value : m_values)
        value.clear();
}
