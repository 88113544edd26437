// The price-file importer on any bytes: it never crashes, refuses with a reason, and
// whatever it accepts is a sound history whose cache text the loader reads back as
// the same days.
#include "FuzzSupport.h"

#include "pricehistory/HistoryCacheText.h"
#include "pricehistory/PriceFileImport.h"
#include "pricehistory/StockData.h"

#include <cstdint>
#include <string>
#include <string_view>

using crv::fuzz::Require;

namespace {

int FullYear(int year)
{
    if (year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const crv::PriceFileImport read = crv::ImportPriceFile(bytes);
    if (read.Refused()) {
        Require(read.days.empty());
        Require(!read.RefusalText().empty());
        return 0;
    }
    Require(!read.days.empty());
    Require(read.notes.size() <= read.noteCount);
    for (std::size_t i = 0; i < read.days.size(); ++i) {
        const crv::HistoryDay& day = read.days[i];
        Require(crv::IsCalendarDate(day.year, day.month, day.day));
        Require(day.open > 0 && day.high > 0 && day.low > 0 && day.close > 0 && day.volume >= 0);
        Require(!read.columns.adjClose || day.adjClose > 0);
        // Newest first, each date once.
        if (i > 0) {
            const crv::HistoryDay& newer = read.days[i - 1];
            Require(newer.year * 10000 + newer.month * 100 + newer.day > day.year * 10000 + day.month * 100 + day.day);
        }
    }

    CStockData loaded;
    loaded.ParseBytes(crv::HistoryCacheText(read.days, read.columns), CStockData::ParseMode::Construct);
    Require(loaded.m_records.size() == read.days.size());
    for (std::size_t i = 0; i < read.days.size(); ++i) {
        const CStockRecord& record = loaded.m_records[i];
        const crv::HistoryDay& day = read.days[i];
        Require(FullYear(record.m_year) == day.year && record.m_month == day.month && record.m_day == day.day);
        Require(record.m_open == day.open && record.m_high == day.high && record.m_low == day.low);
        Require(record.m_close == day.close && record.m_volume == day.volume);
        Require(record.m_adjClose == (read.columns.adjClose ? day.adjClose : 0));
    }
    return 0;
}
