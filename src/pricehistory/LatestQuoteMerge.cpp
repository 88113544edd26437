#include "pricehistory/StockData.h"
#include "pricehistory/StockRecord.h"

#include "platform/LineReader.h"
#include "platform/Tokenizer.h"
#include "watch/QuoteRow.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <utility>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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
void AppendCrLfLine(std::string& bytes, const std::string& line)
{
    if (!line.empty() && line.back() == '\n') {
        bytes.append(line, 0, line.size() - 1);
        bytes += "\r\n";
    } else {
        bytes += line;
        bytes += "\r\n";
    }
}

// printf into the end of text; measured first, so a price of 300 digits still gets its whole field.
template <typename... Args> void AppendFormatted(std::string& text, const char* format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return;
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(size) + 1);
    std::snprintf(text.data() + start, static_cast<std::size_t>(size) + 1, format, args...);
    text.resize(start + static_cast<std::size_t>(size));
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
        if (has && !crv::IsNumber(QuoteValue(row, position)))
            return false;
    CStockData probe;
    probe.m_hasDate = history.m_hasDate;
    probe.m_hasOpen = history.m_hasOpen;
    probe.m_hasHigh = history.m_hasHigh;
    probe.m_hasLow = history.m_hasLow;
    probe.m_hasClose = history.m_hasClose;
    probe.m_hasVolume = history.m_hasVolume;
    probe.m_hasAdjClose = history.m_hasAdjClose;
    std::string line = history.FormatLine(quote);
    line.pop_back();
    probe.ParseLine(line);
    return probe.m_records.size() == 1;
}

} // namespace

CStockRecord CStockRecord::FromQuoteRow(const CQuoteRow& row)
{
    CStockRecord record;
    // "M/D/YYYY" in double quotes: skip the opening quote, then fields up to '/', '/', '"'.
    const std::string& date = QuoteValue(row, kDatePosition);
    crv::Tokenizer parts(date.empty() ? std::string_view() : std::string_view(date).substr(1));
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

std::string CStockRecord::FormatCsvLine() const
{
    std::string line;
    AppendFormatted(line, "%d-%s-%02d,%.2f,%.2f,%.2f,%.2f,%" PRId64 ",%.2f\n", m_day, MonthName(m_month), m_year % 100,
                    m_open, m_high, m_low, m_close, m_volume, m_adjClose);
    return line;
}

std::string CStockData::FormatLine(const CStockRecord& record) const
{
    std::string line;
    // A comma before every field but the first.
    const auto separate = [&line] {
        if (!line.empty())
            line += ',';
    };
    if (m_hasDate)
        AppendFormatted(line, "%d-%s-%02d", record.m_day, MonthName(record.m_month), record.m_year % 100);
    const std::pair<int, double> prices[] = {
        {m_hasOpen, record.m_open}, {m_hasHigh, record.m_high}, {m_hasLow, record.m_low}, {m_hasClose, record.m_close}};
    for (const auto& [has, price] : prices) {
        if (has) {
            separate();
            AppendFormatted(line, "%.2f", price);
        }
    }
    if (m_hasVolume) {
        separate();
        AppendFormatted(line, "%" PRId64, record.m_volume);
    }
    if (m_hasAdjClose) {
        separate();
        AppendFormatted(line, "%.2f", record.m_adjClose);
    }
    line += '\n';
    return line;
}

CStockData::QuoteMergeResult CStockData::AppendLatestQuote(const std::string& quoteFile)
{
    if (m_records.empty())
        return {QuoteMerge::NoRecords, {}};
    const CQuoteRow row(m_symbol, quoteFile);
    if (row.m_quoteSymbol.empty())
        return {QuoteMerge::NoQuote, {}};
    const CStockRecord quote = CStockRecord::FromQuoteRow(row);
    // A placeholder date ("N/A") gives no month: such a line would not even load again.
    if (quote.m_month < 1 || quote.m_month > 12)
        return {QuoteMerge::NoQuoteDate, {}};

    const CStockRecord& latest = m_records[0];
    if (quote.m_day == latest.m_day && quote.m_month == latest.m_month && quote.m_year % 100 == latest.m_year)
        return {QuoteMerge::AlreadyPresent, {}};
    // A quote file left over from an earlier batch must not go on top of newer days.
    if (DateKey(quote) < DateKey(latest))
        return {QuoteMerge::OlderQuote, {}};
    if (DateKey(quote) == DateKey(latest))
        return {QuoteMerge::AlreadyPresent, {}};
    if (!MakesSoundDay(*this, row, quote))
        return {QuoteMerge::UnsoundQuote, {}};

    std::string header;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_path.c_str(), "rb"));
        if (!file)
            return {QuoteMerge::WriteFailed, {m_path, "cannot be opened for reading"}};
        crv::LineReader reader(file.get());
        std::string_view line;
        if (!reader.ReadLine(line) || reader.Failed())
            return {QuoteMerge::WriteFailed, {m_path, "its header line cannot be read"}};
        header.assign(line);
    }

    std::string bytes;
    AppendCrLfLine(bytes, header);
    // The file's own columns: seven fields under a header of six would not load again.
    AppendCrLfLine(bytes, FormatLine(quote));
    for (const CStockRecord& record : m_records)
        AppendCrLfLine(bytes, FormatLine(record));
    crv::FileError error = crv::WriteFileAtomically(m_path, bytes);
    if (error)
        return {QuoteMerge::WriteFailed, error};
    return {QuoteMerge::Merged, {}};
}
