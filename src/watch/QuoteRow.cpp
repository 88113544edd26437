#include "watch/QuoteRow.h"

#include "platform/LineReader.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::int64_t LastWriteTime(std::FILE* file)
{
#ifdef _WIN32
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0)
        return 0;
#else
    struct stat info;
    if (fstat(fileno(file), &info) != 0)
        return 0;
#endif
    return static_cast<std::int64_t>(info.st_mtime);
}

} // namespace

CQuoteRow::CQuoteRow(const std::string& symbol) : CQuoteRow(symbol, std::string(kWatchQuoteFile)) {}

CQuoteRow::CQuoteRow(const std::string& symbol, ForCharts) : CQuoteRow(symbol, std::string(kChartQuoteFile)) {}

CQuoteRow::CQuoteRow(const std::string& symbol, const std::string& quoteFile) : m_quoteFile(quoteFile)
{
    FindSymbol(symbol);
}

bool CQuoteRow::FindSymbol(const std::string& symbol)
{
    m_quoteSymbol.clear();
    for (std::string& value : m_values)
        value.clear();

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_quoteFile.c_str(), "rb"));
    if (!file)
        return false;
    m_quoteTime = LastWriteTime(file.get());

    crv::LineReader reader(file.get());
    std::string_view line;
    bool found = false;
    if (reader.ReadLine(line)) { // the first line never holds a quote
        while (reader.ReadLine(line)) {
            ParseLine(line.data());
            if (!symbol.empty() && m_quoteSymbol == symbol) {
                found = true;
                break;
            }
        }
    }
    if (!found || reader.Failed()) {
        m_quoteSymbol.clear();
        for (std::string& value : m_values)
            value.clear();
        return false;
    }
    return true;
}

void CQuoteRow::ParseLine(const char* line)
{
    const char* cursor = line;
    NextToken(m_quoteSymbol, cursor, ',');
    // The symbol is wrapped in one character on each side, whatever they are.
    if (m_quoteSymbol.size() < 2)
        m_quoteSymbol.clear();
    else
        m_quoteSymbol = m_quoteSymbol.substr(1, m_quoteSymbol.size() - 2);
    for (char& c : m_quoteSymbol)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    for (int i = 0; i < kValueCount - 1; ++i)
        NextToken(m_values[static_cast<std::size_t>(i)], cursor, ',');
    NextToken(m_values[kValueCount - 1], cursor, '\0');
}
