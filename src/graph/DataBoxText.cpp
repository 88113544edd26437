#include "graph/DataBoxText.h"

#include "pricehistory/StockData.h"

#include <cinttypes>
#include <cstdio>

namespace crv {

namespace {

std::string Price(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%4.2f", value);
    return text;
}

} // namespace

DataBoxText MakeDataBoxText(const CStockData& data, int positionCount, int position)
{
    DataBoxText text;
    text.caption = data.m_symbol;
    const long long record = static_cast<long long>(positionCount) - position;
    if (record < 0 || record >= static_cast<long long>(data.m_records.size()))
        return text;
    const auto r = static_cast<std::size_t>(record);
    const CStockRecord& day = data.m_records[r];

    if (data.m_hasClose)
        text.close = Price(data.GetClose(r));
    if (data.m_hasOpen)
        text.open = Price(data.GetOpen(r));
    if (data.m_hasHigh)
        text.high = Price(data.GetHigh(r));
    if (data.m_hasLow)
        text.low = Price(data.GetLow(r));
    if (data.m_hasVolume) {
        char volume[32];
        std::snprintf(volume, sizeof volume, "%" PRId64, data.GetVolume(r));
        text.volume = volume;
    }
    if (data.m_hasDate) {
        char date[48];
        // Years are stored as two digits: 2005 is 5 and reads "05".
        std::snprintf(date, sizeof date, "%d/%d/%s%d", day.m_month, day.m_day, day.m_year < 10 ? "0" : "", day.m_year);
        text.date = date;
    }
    return text;
}

} // namespace crv
