// The .stk parser on any bytes, in both of its modes (the constructor's and the
// document's Load), every accessor the views use, and each record written back as a
// .stk line, in the service's columns and in the file's own.
#include "FuzzSupport.h"

#include "pricehistory/StockData.h"

#include <cstdint>
#include <string_view>

using crv::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CStockData history;
    history.ParseBytes(bytes, CStockData::ParseMode::Construct);
    // A text is always read to its end; only an empty one has no header.
    Require(history.m_loaded == (size > 0 ? 1 : 0));

    double sum = 0;
    bool anyVolume = false;
    for (std::size_t i = 0; i < history.m_records.size(); ++i) {
        const CStockRecord& record = history.m_records[i];
        sum += history.GetClose(i) + history.GetOpen(i) + history.GetHigh(i) + history.GetLow(i);
        sum += history.GetMonth(i) + history.GetDay(i) + static_cast<double>(history.GetVolume(i));
        anyVolume = anyVolume || record.m_volume != 0;
        // Accepted lines hold a real month and positive prices, never a sign.
        if (history.m_hasDate)
            Require(record.m_month >= 1 && record.m_month <= 12 && record.m_day >= 0 && record.m_year >= 0);
        if (history.m_hasClose)
            Require(record.m_close > 0);
        Require(record.m_volume >= 0);
        // The merge writes records back as lines: always the whole line.
        const std::string line = record.FormatCsvLine();
        Require(!line.empty() && line.back() == '\n');
        const std::string own = history.FormatLine(record);
        Require(!own.empty() && own.back() == '\n');
    }
    Require(history.m_hasVolumeData == (anyVolume ? 1 : 0));
    const std::string latest = history.GetLatestDateText();
    Require(latest.empty() == history.m_records.empty());

    // The document's reload reads the same lines when the header has a close.
    CStockData document;
    document.ParseBytes(bytes, CStockData::ParseMode::Load);
    Require(document.m_loaded == history.m_loaded);
    if (document.m_hasClose)
        Require(document.m_records.size() == history.m_records.size());
    else
        Require(document.m_records.empty());
    crv::fuzz::Keep(sum);
    return 0;
}
