// The quote service's answers on any bytes, as the downloads turn them into files:
// the first byte picks the answer, the rest is its body.
//   0  history answer: accepted as a history only when the loader reads it as one
//   1  chart quotes: "cquotes.csv" lines, then merged into a history, which keeps
//      every day it had
// Everything runs in memory: the parsers, the merge's decision and the merged bytes.
//   2  basic watch quotes, 3 real-time watch quotes: "quotes.csv" lines, looked up
//      and kept in a watch list that survives list.wch
#include "FuzzSupport.h"

#include "download/HistoryDownload.h"
#include "download/LatestQuoteMerge.h"
#include "pricehistory/StockData.h"
#include "watch/QuoteLine.h"
#include "watch/QuoteRow.h"
#include "watch/WatchListFile.h"
#include "watch/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using crv::fuzz::Require;

namespace {

// A history as the service sends it; prices of two decimals survive a rewrite.
constexpr std::string_view kHeader = "Date,Open,High,Low,Close,Volume,Adj. Close*";
constexpr std::string_view kHistory = "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                                      "7-Mar-05,92.50,93.10,91.80,92.40,5120300,91.20\n"
                                      "4-Mar-05,91.00,92.75,90.90,92.60,4890100,91.40\n"
                                      "3-Mar-05,90.10,91.20,89.95,91.00,0,89.82\n"
                                      "1-Mar-05,89.00,90.40,88.70,90.15,3900000,88.98\n";

// The lines of a quote file: each one follows a CR LF, so the first line is empty.
void QuoteLines(std::string_view file, std::vector<std::string_view>& lines)
{
    lines.clear();
    Require(file.empty() || file.substr(0, 2) == "\r\n");
    std::size_t start = 2;
    while (start <= file.size() && !file.empty()) {
        std::size_t end = file.find("\r\n", start);
        if (end == std::string_view::npos)
            end = file.size();
        lines.push_back(file.substr(start, end - start));
        start = end + 2;
    }
}

std::size_t NonEmptyAnswerLines(std::string_view answer)
{
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = answer.size();
        count += end > start ? 1 : 0;
        start = end + 1;
    }
    return count;
}

// Converts as the downloads do (CR made LF first) into the quote file and its lines,
// and checks the shape of every line.
void Convert(std::string_view answer, crv::QuoteLayout layout, std::size_t commas, std::string& file,
             std::vector<std::string_view>& lines)
{
    // Kept from input to input, so that its memory is reused.
    static std::string lfAnswer;
    lfAnswer.assign(answer);
    std::replace(lfAnswer.begin(), lfAnswer.end(), '\r', '\n');
    file = crv::QuoteFileFromAnswer(lfAnswer, layout);
    QuoteLines(file, lines);
    Require(lines.size() == NonEmptyAnswerLines(lfAnswer));
    for (std::string_view line : lines) {
        Require(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) == commas);
        Require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
    }
}

CStockData Parsed(std::string_view bytes)
{
    CStockData history;
    history.ParseBytes(bytes, CStockData::ParseMode::Construct);
    return history;
}

void HistoryAnswer(std::string_view answer)
{
    if (answer.size() < crv::kShortestHistory || answer.size() >= crv::kDownloadBufferSize ||
        !crv::LooksLikeHistory(answer))
        return;
    const CStockData history = Parsed(answer);
    // What the download keeps as a history, the loader reads as one.
    Require(history.m_loaded == 1 && history.m_hasDate == 1 && history.m_hasClose == 1);
}

void ChartQuotes(std::string_view answer)
{
    // Kept from input to input, so that their memory is reused.
    static std::string file;
    static std::vector<std::string_view> lines;
    Convert(answer, crv::QuoteLayout::Chart, 14, file, lines);
    static const CStockData before = Parsed(kHistory);
    CQuoteRow row;
    row.FindSymbolIn(file, "FUZZ");
    if (crv::DecideLatestQuote(before, row) != crv::QuoteMerge::Merged)
        return;
    const CStockData after = Parsed(crv::MergedHistoryBytes(kHeader, crv::RecordFromQuoteRow(row), before));
    // The quote's day goes on top; every old day stays as it was.
    Require(after.m_records.size() == before.m_records.size() + 1);
    for (std::size_t i = 0; i < before.m_records.size(); ++i)
        Require(after.m_records[i + 1].FormatCsvLine() == before.m_records[i].FormatCsvLine());
}

void WatchQuotes(std::string_view answer, crv::QuoteLayout layout)
{
    static std::string file;
    static std::vector<std::string_view> lines;
    Convert(answer, layout, layout == crv::QuoteLayout::Basic ? 11 : 17, file, lines);
    if (lines.empty())
        return;

    // The first quote line's symbol, looked up as the watch window does.
    CQuoteRow splitter;
    splitter.ParseLine(lines.front());
    const std::string symbol = splitter.m_quoteSymbol;
    CQuoteRow row;
    row.FindSymbolIn(file, symbol);
    if (symbol.empty()) {
        Require(row.m_quoteSymbol.empty());
        return;
    }
    Require(row.m_quoteSymbol == symbol && row.m_values == splitter.m_values);

    // The quote's texts, taken from the quote file's code page as the watch window takes
    // them, are kept in list.wch and read back unchanged.
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(std::make_unique<CWatchList>());
    auto item = std::make_unique<CWatchItem>();
    item->m_symbol = crv::Windows1252ToUtf8(symbol);
    item->SetQuoteValues(row.m_values);
    lists.back()->m_items.push_back(std::move(item));
    const crv::WatchListFileContents read =
        crv::ReadWatchListFile(crv::WriteWatchListFile(lists, CWatchList::kDefaultVersion));
    Require(!read.Damaged() && read.lists.size() == 1 && read.lists[0]->m_items.size() == 1);
    for (int field = 0; field < CWatchItem::kFieldCount; ++field)
        Require(read.lists[0]->m_items[0]->Field(field) == lists[0]->m_items[0]->Field(field));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view answer(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        HistoryAnswer(answer);
        break;
    case 1:
        ChartQuotes(answer);
        break;
    case 2:
        WatchQuotes(answer, crv::QuoteLayout::Basic);
        break;
    case 3:
        WatchQuotes(answer, crv::QuoteLayout::RealTime);
        break;
    }
    return 0;
}
