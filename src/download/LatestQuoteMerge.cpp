#include "download/LatestQuoteMerge.h"

#include "platform/ReadWholeFile.h"
#include "platform/Tokenizer.h"

#include <cstdlib>
#include <tuple>
#include <utility>

namespace crv {

namespace {

// Line positions of the quote fields the record is built from (position 1 is the symbol).
constexpr int kLastPosition = 2;
constexpr int kOpenPosition = 4;
constexpr int kHighPosition = 6;
constexpr int kLowPosition = 7;
constexpr int kVolumePosition = 12;
constexpr int kDatePosition = 15;

const std::string& QuoteValue(const CQuoteRow& row, int position)
{
    return row.m_values[static_cast<std::size_t>(position - 2)];
}

// Histories hold two-digit years, quotes four: 00..49 are 2000s, 50..99 1900s.
int FullYear(int year)
{
    if (year < 0 || year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

std::tuple<int, int, int> DateKey(const CStockRecord& record)
{
    return {FullYear(record.m_year), record.m_month, record.m_day};
}

// The .stk line with CR LF in place of its LF.
void AppendCrLfLine(std::string& bytes, std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    bytes += line;
    bytes += "\r\n";
}

// Whether the quote can stand as a day of the history: every value of the history's
// columns is a plain number in the quote, and its line reads back as one day. A
// service that has no open, high or low sends "N/A", which would be written as 0.00:
// a line the loader drops.
bool MakesSoundDay(const CStockData& history, const CQuoteRow& row, const CStockRecord& quote)
{
    const std::pair<int, int> columns[] = {
        {history.m_hasOpen, kOpenPosition},     {history.m_hasHigh, kHighPosition},
        {history.m_hasLow, kLowPosition},       {history.m_hasClose, kLastPosition},
        {history.m_hasVolume, kVolumePosition}, {history.m_hasAdjClose, kLastPosition},
    };
    for (const auto& [has, position] : columns)
        if (has && !IsNumber(QuoteValue(row, position)))
            return false;
    CStockData probe;
    probe.SetSameColumnsAs(history);
    std::string line = history.FormatLine(quote);
    line.pop_back();
    probe.ParseLine(line);
    return probe.m_records.size() == 1;
}

} // namespace

CStockRecord RecordFromQuoteRow(const CQuoteRow& row)
{
    CStockRecord record;
    // "M/D/YYYY" in double quotes: skip the opening quote, then fields up to '/', '/', '"'.
    const std::string& date = QuoteValue(row, kDatePosition);
    Tokenizer parts(date.empty() ? std::string_view() : std::string_view(date).substr(1));
    std::string part;
    parts.NextToken(part, '/');
    record.m_month = std::atoi(part.c_str());
    parts.NextToken(part, '/');
    record.m_day = std::atoi(part.c_str());
    parts.NextToken(part, '"');
    record.m_year = std::atoi(part.c_str());

    record.m_open = std::atof(QuoteValue(row, kOpenPosition).c_str());
    record.m_high = std::atof(QuoteValue(row, kHighPosition).c_str());
    record.m_low = std::atof(QuoteValue(row, kLowPosition).c_str());
    record.m_close = std::atof(QuoteValue(row, kLastPosition).c_str());
    record.m_volume = std::atoll(QuoteValue(row, kVolumePosition).c_str());
    record.m_adjClose = record.m_close;
    record.m_adjRatio = 1.0;
    return record;
}

QuoteMerge DecideLatestQuote(const CStockData& history, const CQuoteRow& row)
{
    if (history.m_records.empty())
        return QuoteMerge::NoRecords;
    if (row.m_quoteSymbol.empty())
        return QuoteMerge::NoQuote;
    const CStockRecord quote = RecordFromQuoteRow(row);
    // A placeholder date ("N/A") gives no month: such a line would not even load again.
    if (quote.m_month < 1 || quote.m_month > 12)
        return QuoteMerge::NoQuoteDate;

    const CStockRecord& latest = history.m_records[0];
    if (quote.m_day == latest.m_day && quote.m_month == latest.m_month && quote.m_year % 100 == latest.m_year)
        return QuoteMerge::AlreadyPresent;
    // A quote file left over from an earlier batch must not go on top of newer days.
    if (DateKey(quote) < DateKey(latest))
        return QuoteMerge::OlderQuote;
    if (DateKey(quote) == DateKey(latest))
        return QuoteMerge::AlreadyPresent;
    if (!MakesSoundDay(history, row, quote))
        return QuoteMerge::UnsoundQuote;
    return QuoteMerge::Merged;
}

std::string MergedHistoryBytes(std::string_view header, const CStockRecord& quote, const CStockData& history)
{
    std::string bytes;
    AppendCrLfLine(bytes, header);
    // The file's own columns: seven fields under a header of six would not load again.
    AppendCrLfLine(bytes, history.FormatLine(quote));
    for (const CStockRecord& record : history.m_records)
        AppendCrLfLine(bytes, history.FormatLine(record));
    return bytes;
}

QuoteMergeResult AppendLatestQuote(const CStockData& history, const std::string& quoteFile)
{
    if (history.m_records.empty())
        return {QuoteMerge::NoRecords, {}};
    const CQuoteRow row(history.m_symbol, quoteFile);
    const QuoteMerge decision = DecideLatestQuote(history, row);
    if (decision != QuoteMerge::Merged)
        return {decision, {}};

    std::string file;
    const FileRead read = ReadFileContents(history.m_path, file);
    if (!read.opened)
        return {QuoteMerge::WriteFailed, {history.m_path, "cannot be opened for reading"}};
    LineSplitter lines(file);
    std::string_view header;
    if (!read.complete || !lines.Next(header))
        return {QuoteMerge::WriteFailed, {history.m_path, "its header line cannot be read"}};

    if (FileError error =
            WriteFileAtomically(history.m_path, MergedHistoryBytes(header, RecordFromQuoteRow(row), history)))
        return {QuoteMerge::WriteFailed, error};
    return {QuoteMerge::Merged, {}};
}

} // namespace crv
