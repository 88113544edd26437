#pragma once

#include "pricehistory/HistoryDay.h"

#include <string>
#include <vector>

namespace crv {

// The .stk cache text of a history, as the chart loader reads it: the header
// "Date,Open,High,Low,Close,Volume,Adj. Close*" without the columns the source lacks,
// then one line per distinct date, newest first, every line ended by CR LF.
//
// Dates are day-month-year ("12-Jun-25"). The year has two digits where the loader's
// readers give it back the right century (1950..2049: below 50 is 20xx, otherwise
// 19xx) and four digits outside that range ("3-Jan-1949"), which the loader keeps
// as written. Prices are written with the fewest digits that read back as the same
// double; the volume in full.
//
// Days in any order are accepted. A day that is no calendar date (month 13, 30
// February) or lies before the year 1000 is left out. Of two days with the same date the one later in the
// vector is kept, as a correction of the earlier. Prices are not checked: a day the
// loader refuses (a zero or negative price) is still written and refused there.
std::string HistoryCacheText(std::vector<HistoryDay> days, HistoryColumns columns);

// The line of the header that HistoryCacheText writes for the columns, without line end.
std::string HistoryCacheHeader(HistoryColumns columns);

// Whether year, month and day name a date of the Gregorian calendar (year 1..9999).
bool IsCalendarDate(int year, int month, int day);

} // namespace crv
