#include "pricehistory/StockRecord.h"

#include "resources/StringTable.h"

const char g_monthAbbrevs[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

int MonthFromName(std::string_view token)
{
    const std::size_t found = std::string_view(g_monthAbbrevs).find(token);
    if (found == std::string_view::npos)
        return 0;
    return static_cast<int>(found) / 3 + 1;
}

const char* MonthName(int month)
{
    if (month < 1 || month > 12)
        return "";
    return crv::LoadString(month + 129);
}
