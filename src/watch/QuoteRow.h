#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crv {

// The quote files, in the current directory: quotes of the watch lists and of the charts.
inline constexpr char kWatchQuoteFile[] = "quotes.csv";
inline constexpr char kChartQuoteFile[] = "cquotes.csv";

} // namespace crv

// One symbol's row of a quote file.
class CQuoteRow {
public:
    static constexpr int kValueCount = 17;
    struct ForCharts {};

    // A row of no file, found by nothing until FindSymbol or FindSymbolIn.
    CQuoteRow() = default;
    // Looks the symbol up in "quotes.csv".
    explicit CQuoteRow(const std::string& symbol);
    // Looks the symbol up in "cquotes.csv".
    CQuoteRow(const std::string& symbol, ForCharts);
    // Looks the symbol up in the quote file at quoteFile.
    CQuoteRow(const std::string& symbol, const std::string& quoteFile);

    // Reads m_quoteFile and looks the symbol up in its bytes (FindSymbolIn). A file that
    // cannot be opened or read to its end finds nothing. m_quoteTime is the file's last
    // write when it could be opened and is left as it was otherwise.
    bool FindSymbol(const std::string& symbol);

    // Fills the row from the first line after the first line of a quote file's bytes
    // whose symbol equals symbol exactly (an empty symbol is never found). Returns
    // whether it was found; when not, the symbol and every value are empty.
    bool FindSymbolIn(std::string_view fileBytes, const std::string& symbol);

    // Splits one quote line: the first field without its first and last character,
    // upper-cased, into m_quoteSymbol; the next sixteen fields and then the rest of the
    // line (commas included) into m_values. Missing fields are empty; a zero byte ends
    // the line.
    void ParseLine(std::string_view line);

    std::string m_quoteFile;
    std::int64_t m_quoteTime = 0; // seconds since 1970; 0 until a file was opened
    std::string m_quoteSymbol;
    std::array<std::string, kValueCount> m_values; // line positions 2 to 18

private:
    void Empty();
};
