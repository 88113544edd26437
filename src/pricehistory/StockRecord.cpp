#include "pricehistory/StockRecord.h"

#include "platform/Text.h"
#include "resources/StringTable.h"

#include <cinttypes>

const char g_monthAbbrevs[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

int crv::MonthFromName(std::string_view token)
{
    const std::size_t found = std::string_view(g_monthAbbrevs).find(token);
    if (found == std::string_view::npos)
        return 0;
    return static_cast<int>(found) / 3 + 1;
}

const char* crv::MonthName(int month)
{
    if (month < 1 || month > 12)
        return "";
    return crv::LoadResourceString(month + 129);
}

std::string CStockRecord::FormatCsvLine() const
{
    std::string line;
    crv::AppendFormatted(line, "%d-%s-%0*d,%.2f,%.2f,%.2f,%.2f,%" PRId64 ",%.2f\n", m_day, crv::MonthName(m_month),
                         crv::FileYearDigits(m_year), crv::FileYear(m_year), m_open, m_high, m_low, m_close, m_volume,
                         m_adjClose);
    return line;
}
