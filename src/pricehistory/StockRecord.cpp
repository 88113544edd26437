#include "pricehistory/StockRecord.h"

#include "resources/StringTable.h"

#include <cstring>

const char g_monthAbbrevs[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

int MonthFromName(const char* token)
{
    const char* found = std::strstr(g_monthAbbrevs, token);
    if (found == nullptr)
        return 0;
    return static_cast<int>(found - g_monthAbbrevs) / 3 + 1;
}

const char* MonthName(int month)
{
    if (month < 1 || month > 12)
        return "";
    return crv::LoadString(month + 129);
}
