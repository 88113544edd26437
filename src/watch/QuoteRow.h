#pragma once

#include "pricehistory/StockData.h"

#include <array>
#include <cstdint>
#include <string>

// The quote files, in the current directory: quotes of the watch lists and of the charts.
inline constexpr char kWatchQuoteFile[] = "quotes.csv";
inline constexpr char kChartQuoteFile[] = "cquotes.csv";

// One symbol's row of a quote file. Derives from CStockData for its tokenizer only:
// none of the history members are used.
class CQuoteRow : public CStockData {
public:
    static constexpr int kValueCount = 17;
    struct ForCharts {};

    // Looks the symbol up in "quotes.csv".
    explicit CQuoteRow(const std::string& symbol);
    // Looks the symbol up in "cquotes.csv".
    CQuoteRow(const std::string& symbol, ForCharts);
    // Looks the symbol up in the quote file at quoteFile.
    CQuoteRow(const std::string& symbol, const std::string& quoteFile);

    // Fills the row from the first line after the file's first line whose symbol
    // equals symbol exactly (an empty symbol is never found). Returns whether it was
    // found; when not (no file, no such line, a read error) the symbol and every value
    // are empty. m_quoteTime is the file's last write when it could be opened and is
    // left as it was otherwise.
    bool FindSymbol(const std::string& symbol);

    // Splits one quote line: the first field without its first and last character,
    // upper-cased, into m_quoteSymbol; the next sixteen fields and then the rest of the
    // line (commas included) into m_values. Missing fields are empty.
    void ParseLine(const char* line) override;

    std::string m_quoteFile;
    std::int64_t m_quoteTime = 0; // seconds since 1970; 0 until a file was opened
    std::string m_quoteSymbol;
    std::array<std::string, kValueCount> m_values; // line positions 2 to 18
};
