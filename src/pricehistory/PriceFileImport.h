#pragma once

#include "pricehistory/HistoryDay.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// How the dates of a price file are written; one form for the whole file.
enum class DateForm {
    Iso,          // 2024-03-15
    Compact,      // 20240315
    Us,           // 03/15/2024
    European,     // 15.03.2024
    DayMonthYear, // 15-Mar-24 or 15-Mar-2024
};

// The form as the preview shows it, such as "YYYY-MM-DD".
const char* DateFormName(DateForm form);

// The order of the days in the file.
enum class RowOrder { OldestFirst, NewestFirst, Unordered };

// The values of a day, in the order of the header names kept for them.
enum class PriceField { Date, Open, High, Low, Close, Volume, AdjClose };
constexpr std::size_t kPriceFieldCount = 7;

// A row that was read although something in it looks wrong.
struct ImportNote {
    std::size_t line = 0;
    std::string text;
};

// What was read from the bytes of a price file from elsewhere (a download from a
// broker, a data site or a spreadsheet), or why it cannot be read.
struct PriceFileImport {
    // The days, newest first as a .stk file keeps them. A file without an open, high
    // or low column has the close in their place.
    std::vector<HistoryDay> days;
    HistoryColumns columns;
    bool hasOpen = false;
    bool hasHigh = false;
    bool hasLow = false;

    char delimiter = ',';
    char decimalMark = '.';
    DateForm dateForm = DateForm::Iso;
    RowOrder order = RowOrder::OldestFirst;
    // The header's name of the column each value came from, "" for a missing one.
    std::array<std::string, kPriceFieldCount> headerNames;
    std::size_t headerLine = 0;
    // The first and the last day in the order of the file, and their lines.
    HistoryDay firstRow;
    HistoryDay lastRow;
    std::size_t firstRowLine = 0;
    std::size_t lastRowLine = 0;
    // Rows of "null" (days without prices) that were left out.
    std::size_t leftOut = 0;
    // Days kept in spite of an oddity (a high below the low), at most kMaxNotes of them;
    // noteCount counts them all.
    std::vector<ImportNote> notes;
    std::size_t noteCount = 0;
    static constexpr std::size_t kMaxNotes = 20;

    // Why the file is refused and on which line (0 when no line is to blame); empty
    // when it was read. A refused file has no days.
    std::string error;
    std::size_t errorLine = 0;
    bool Refused() const { return !error.empty(); }
    // "line 7: the date 2023-02-30 does not exist", or the reason alone without a line.
    std::string RefusalText() const;
};

// Reads a price file from its bytes, recognising the delimiter (comma, semicolon or
// tab, from the header), the columns by their usual names in any letter case, the
// form of the dates, decimal commas (under a semicolon or tab), "$" signs, a UTF-8
// byte-order mark and any line ends. Blank lines and rows of "null" are left out. Any
// other row that cannot be read refuses the whole file, naming the line: a day left out
// on a guess would quietly bend every indicator drawn over it. Never throws.
PriceFileImport ImportPriceFile(std::string_view bytes);

} // namespace crv
