#include "tool/DumpCommand.h"

#include "pricehistory/StockData.h"

#include <cinttypes>

namespace crv {

int RunDump(const std::string& path, std::FILE* out, BarPeriod period)
{
    const CStockData history(path);
    const CStockData bars = period == BarPeriod::Daily ? CStockData() : AggregateBars(history, period);
    const CStockData& data = period == BarPeriod::Daily ? history : bars;
    std::fprintf(out, "symbol: %s\n", data.m_symbol.c_str());
    const struct {
        const char* name;
        int value;
    } flags[] = {
        {"hasDate", data.m_hasDate}, {"hasOpen", data.m_hasOpen},         {"hasHigh", data.m_hasHigh},
        {"hasLow", data.m_hasLow},   {"hasClose", data.m_hasClose},       {"hasVolume", data.m_hasVolume},
        {"loaded", data.m_loaded},   {"hasAdjClose", data.m_hasAdjClose}, {"hasVolumeData", data.m_hasVolumeData},
    };
    for (const auto& flag : flags)
        std::fprintf(out, "%s: %d\n", flag.name, flag.value);
    std::fprintf(out, "records: %zu\n", data.m_records.size());
    std::fprintf(out, "index,month,day,year,open,high,low,close,volume,adjClose,adjRatio,"
                      "GetClose,GetOpen,GetHigh,GetLow\n");
    for (std::size_t i = 0; i < data.m_records.size(); ++i) {
        const CStockRecord& r = data.m_records[i];
        std::fprintf(out, "%zu,%d,%d,%d,%.17g,%.17g,%.17g,%.17g,%" PRId64 ",%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", i,
                     r.m_month, r.m_day, r.m_year, r.m_open, r.m_high, r.m_low, r.m_close, r.m_volume, r.m_adjClose,
                     r.m_adjRatio, data.GetClose(i), data.GetOpen(i), data.GetHigh(i), data.GetLow(i));
    }
    return data.m_loaded ? 0 : 1;
}

} // namespace crv
