#pragma once

#include <cstdint>
#include <string>

class CWatchItem;
class CWatchList;

namespace crv {

// The number a text starts with, read the way the C library's atof reads decimal
// text: leading spaces, sign, digits, point, exponent; 0 when there is none.
// Never NaN: "nan", "inf" and hex texts read as 0.
double ReadQuoteNumber(const std::string& text);
// The integer a text starts with, read the way atol does on a 32-bit long:
// out-of-range values saturate; a thousands separator ends the number.
std::int32_t ReadQuoteInteger(const std::string& text);

// The order of two items by what a grid column shows in the layout of the quote server
// (0 basic, 1 real-time; columns 0 to 7 and 0 to 6): negative, 0 or positive. Text compares bytes
// as unsigned characters with a shorter prefix first; numbers and integers by value.
// In the real-time layout columns 3 to 6 sort by the field they show: percent, bid
// and ask as numbers; the date by time of day ("9:00am", "4:00pm", "16:00") or date
// ("1/15/2024"), every date before every time, and a text that is neither first. The
// basic layout's % Change compares the percentages worked out, none first.
int CompareWatchItems(const CWatchItem& a, const CWatchItem& b, int column, int server);

// Sorts the list's items by the column, ascending or descending; items that compare
// equal keep their order. Does nothing and returns false when there is no list or the
// column is not one of the layout.
bool SortWatchList(CWatchList* list, int column, int server, bool descending = false);

} // namespace crv
