#include "export/ExportField.h"

#include "pricehistory/StockRecord.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace crv {

bool IsExportField(int code)
{
    return std::find(kAvailableExportFields.begin(), kAvailableExportFields.end(), code) !=
           kAvailableExportFields.end();
}

const char* ExportFieldName(int code)
{
    return IsExportField(code) ? LoadResourceString(code) : "";
}

int FourDigitYear(int year)
{
    // Negative years and years from 100 up pass through unchanged: 2005 stays 2005, while 49
    // becomes 2049 and 50 becomes 1950.
    if (year < 0 || year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

void AppendExportField(std::string& out, int code, const CStockRecord& record, const std::string& symbol)
{
    // Large enough for any double with four decimals (%6.4f of 1e308 is 314 characters).
    char text[400];
    int length = 0;
    switch (code) {
    case kExportOpen:
        length = std::snprintf(text, sizeof text, "%6.4f", record.m_open);
        break;
    case kExportHigh:
        length = std::snprintf(text, sizeof text, "%6.4f", record.m_high);
        break;
    case kExportLow:
        length = std::snprintf(text, sizeof text, "%6.4f", record.m_low);
        break;
    case kExportClose:
        length = std::snprintf(text, sizeof text, "%6.4f", record.m_close);
        break;
    case kExportAdjClose:
        length = std::snprintf(text, sizeof text, "%6.4f", record.m_adjClose);
        break;
    case kExportVolume:
        // Printed in full: a 32-bit unsigned form would wrap volumes above 4294967295.
        length = std::snprintf(text, sizeof text, "%" PRId64, record.m_volume);
        break;
    case kExportSymbol:
        out += symbol;
        return;
    case kExportDateMmDdYy:
        // The double remainder brings negative years into 0 to 99 as well: 2005 gives 05, -1 gives
        // 99.
        length = std::snprintf(text, sizeof text, "%02d/%02d/%02d", record.m_month, record.m_day,
                               ((record.m_year % 100) + 100) % 100);
        break;
    case kExportDateYyyyMmDd:
        length = std::snprintf(text, sizeof text, "%04d%02d%02d", FourDigitYear(record.m_year), record.m_month,
                               record.m_day);
        break;
    // kExportNull lands here and adds nothing; AppendLine still counts it as a field, which makes
    // an empty column.
    default:
        return;
    }
    // snprintf returns the length it needed, or a negative value on failure, so the append is
    // capped at what the buffer holds.
    if (length > 0)
        out.append(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

} // namespace crv
