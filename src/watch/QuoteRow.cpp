#include "watch/QuoteRow.h"

#include "platform/ReadWholeFile.h"
#include "platform/Text.h"
#include "platform/Tokenizer.h"

CQuoteRow::CQuoteRow(const std::string& symbol) : CQuoteRow(symbol, std::string(kWatchQuoteFile)) {}

CQuoteRow::CQuoteRow(const std::string& symbol, ForCharts) : CQuoteRow(symbol, std::string(kChartQuoteFile)) {}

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
            ParseLine(line);
            if (m_quoteSymbol == symbol)
                return true;
        }
    }
    Empty();
    return false;
}

void CQuoteRow::ParseLine(std::string_view line)
{
    crv::Tokenizer fields(line);
    std::string_view symbol;
    fields.NextToken(symbol, ',');
    // The symbol is wrapped in one character on each side, whatever they are.
    m_quoteSymbol = symbol.size() < 2 ? std::string() : crv::UpperCase(symbol.substr(1, symbol.size() - 2));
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
