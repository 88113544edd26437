#pragma once

#include "platform/AtomicFile.h"
#include "pricehistory/StockData.h"
#include "pricehistory/StockRecord.h"
#include "watch/QuoteRow.h"

#include <string>
#include <string_view>

namespace crv {

// What the merge of the day's quote into a history did, or would do.
enum class QuoteMerge {
    Merged,         // the file now starts with the quote's day (would: the quote's day goes on top)
    NoRecords,      // nothing to merge into
    NoQuote,        // no quote file, or no row for the history's symbol
    NoQuoteDate,    // the quote's date has no month 1..12 (a placeholder text)
    AlreadyPresent, // record 0 is the quote's day
    OlderQuote,     // the quote is older than record 0 (a stale quote file)
    UnsoundQuote,   // a value of the file's columns is missing from the quote ("N/A") or would not load
    WriteFailed,    // the file could not be read or replaced; it is unchanged
};

struct QuoteMergeResult {
    QuoteMerge outcome = QuoteMerge::NoRecords;
    FileError error; // set for WriteFailed
};

// The current day's record from a row of the chart quote file: date from position 15
// ("M/D/YYYY" in double quotes; a missing part gives 0), open 4, high 6, low 7, close
// and adjusted close 2, volume 12; ratio 1. No validation: empty fields give 0.
CStockRecord RecordFromQuoteRow(const CQuoteRow& row);

// The decision, from memory: Merged when the quote's day goes on top of the history,
// that is when the history has records, the row was found, the history lacks that day,
// the quote is not older than record 0 (two-digit years are 2000+y below 50, else
// 1900+y) and the quote gives a number for every column the history has; otherwise
// the reason it does not.
QuoteMerge DecideLatestQuote(const CStockData& history, const CQuoteRow& quote);

// The merged file: the header, the quote's line and every record of the history, each
// line in the history's own columns (CStockData::FormatLine), with CR LF line ends.
std::string MergedHistoryBytes(std::string_view header, const CStockRecord& quote, const CStockData& history);

// Adds the current day's quote of history.m_symbol from the chart quote file as the
// newest line of the file at history.m_path when DecideLatestQuote says so. The file
// keeps its own header line and is replaced only once complete. The records in memory
// stay as they are.
QuoteMergeResult AppendLatestQuote(const CStockData& history, const std::string& quoteFile = kChartQuoteFile);

} // namespace crv
