#pragma once

#include "pricehistory/StockData.h"

#include <optional>
#include <string_view>

namespace crv {

// What one bar of a chart stands for: a trading day, a week (Monday to Sunday) or a
// calendar month.
enum class BarPeriod { Daily, Weekly, Monthly };

// "daily", "weekly", "monthly".
const char* BarPeriodName(BarPeriod period);
std::optional<BarPeriod> ParseBarPeriod(std::string_view text);

// The four-digit year of a record: .stk files hold two digits, 00..49 for the 2000s
// and 50..99 for the 1900s; a year of three or more digits is taken as it is.
int FullYear(int year);
// A record's date as the number yyyymmdd (20250131), which orders as dates do.
int RecordDate(const CStockRecord& record);
// The weekday of a calendar date, 0 for Monday to 6 for Sunday.
int Weekday(int year, int month, int day);

// The key of the period a date (yyyymmdd) falls in: the date itself for days, the
// Monday starting its week, or the first of its month, each as yyyymmdd.
int PeriodStart(int date, BarPeriod period);
// The last calendar day of the period a date falls in, as yyyymmdd.
int PeriodEnd(int date, BarPeriod period);

// A history without records, with the column flags, symbol, path and file time of
// `history`.
CStockData EmptyHistoryLike(const CStockData& history);

// The bars of a history, newest first like the history itself. Neighbouring records
// of one period make one bar: the date of its last trading day, the first day's open,
// the highest high, the lowest low, the last day's close and adjusted close, the sum
// of the volumes, and the adjustment ratio of those values by the record rule. The
// result has the history's column flags, symbol, path and file time; daily bars are
// a copy of the records.
CStockData AggregateBars(const CStockData& history, BarPeriod period);

} // namespace crv
