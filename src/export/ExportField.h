#pragma once

#include <array>
#include <string>

struct CStockRecord;

namespace crv {

// Field codes of the export lists; each is also the number of the string that names it.
enum ExportFieldCode {
    kExportOpen = 32854,
    kExportHigh = 32855,
    kExportLow = 32856,
    kExportClose = 32857,
    kExportVolume = 32858,
    kExportSymbol = 32859,
    kExportDateMmDdYy = 32860,
    kExportDateYyyyMmDd = 32861,
    kExportNull = 32862,
    kExportAdjClose = 32873,
};

// The fields the user can choose from, in the order the dialog lists them.
constexpr std::array<int, 10> kAvailableExportFields = {
    kExportOpen,     kExportHigh,   kExportLow,        kExportClose,        kExportVolume,
    kExportAdjClose, kExportSymbol, kExportDateMmDdYy, kExportDateYyyyMmDd, kExportNull,
};

// True for one of the ten field codes above.
bool IsExportField(int code);

// The display text of a field code ("Open", "Date MM/DD/YY", ...); "" for an unknown code.
const char* ExportFieldName(int code);

// Appends the text of one field of a record: prices as read from the file with
// "%6.4f", the volume in full, the symbol, a date in either form, or nothing for
// "Null" and unknown codes.
void AppendExportField(std::string& out, int code, const CStockRecord& record, const std::string& symbol);

// The four-digit year of a record's year: two-digit years below 50 are 20xx, the
// others 19xx; a year that already has more than two digits is kept.
int FourDigitYear(int year);

} // namespace crv
