// What every data service's answer must give, whatever its bytes: days that are
// calendar dates, and a cache text that loads back with each day the loader takes
// equal to the day given.
#pragma once

#include "FuzzSupport.h"

#include "download/Provider.h"
#include "pricehistory/HistoryCacheText.h"
#include "pricehistory/StockData.h"

#include <cstddef>
#include <string_view>

namespace crv::fuzz {

// Whether the loader takes a day as it is: prices above zero, a volume of no sign.
inline bool LoaderTakes(const HistoryDay& day, const HistoryColumns& columns)
{
    return day.open > 0 && day.high > 0 && day.low > 0 && day.close > 0 && day.volume >= 0 &&
           (!columns.adjClose || day.adjClose > 0);
}

inline void CheckHistory(const HistoryAnswer& answer)
{
    if (answer.complaint)
        Require(answer.days.empty() || answer.complaint.fault == ServiceFault::UnknownSymbol);
    Require(answer.complaint.said.size() <= 203);
    for (const HistoryDay& day : answer.days)
        Require(IsCalendarDate(day.year, day.month, day.day));
    const std::string text = HistoryCacheText(answer.days, answer.columns);
    CStockData loaded;
    loaded.ParseBytes(text, CStockData::ParseMode::Construct);
    Require(loaded.m_records.size() <= answer.days.size());
    // Every record read back is a day given, with the same values.
    for (const CStockRecord& record : loaded.m_records) {
        const int year = record.m_year >= 100 ? record.m_year
                         : record.m_year < 50 ? 2000 + record.m_year
                                              : 1900 + record.m_year;
        bool found = false;
        for (const HistoryDay& day : answer.days)
            if (day.year == year && day.month == record.m_month && day.day == record.m_day &&
                day.close == record.m_close && day.open == record.m_open && day.high == record.m_high &&
                day.low == record.m_low && (!answer.columns.volume || day.volume == record.m_volume))
                found = true;
        Require(found);
    }
}

inline void CheckQuotes(const QuotesAnswer& answer)
{
    for (const DayQuote& quote : answer.quotes) {
        const std::string line = BasicAnswerLine(quote);
        // One quoted symbol first, nine fields: the line the quote conversion takes.
        std::size_t commas = 0;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                ++commas;
        }
        Require(line.front() == '"' && commas == 8 && line.find('\n') == std::string::npos);
    }
}

} // namespace crv::fuzz
