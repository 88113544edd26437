#pragma once

#include "pricehistory/StockRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One symbol's daily price history, read from the bytes of its .stk file (the quote
// service's historical CSV). Records are in file order: index 0 is the most recent day.
class CStockData {
public:
    // How a text is read: as the constructor reads a file, or as the chart document's
    // reload does (Load).
    enum class ParseMode { Construct, Load };

    CStockData() = default;
    // Stores the path, reads the whole file and parses it in Construct mode. Never
    // throws: an unreadable file leaves an empty history with m_loaded 0.
    explicit CStockData(const std::string& path);

    CStockData(CStockData&&) = default;
    CStockData& operator=(CStockData&&) = default;
    CStockData(const CStockData&) = delete;
    CStockData& operator=(const CStockData&) = delete;

    // Reads a file into this object in Load mode (the chart document's reload); keeps m_path.
    void Load(const std::string& path);
    void Clear() { m_records.clear(); }

    // The parser: the first line of the bytes is the header, every further line a day
    // (lines end at LF, CR LF or a lone CR; a zero byte ends a line's fields). m_loaded
    // becomes 1 when the bytes have a first line. Construct reads every day and then
    // sets m_hasVolumeData; Load reads no day at all when the header has no "Close" and
    // leaves m_hasVolumeData as it is. Flags are only ever set, never cleared.
    // m_path, m_symbol and m_fileTime are the file reader's.
    void ParseBytes(std::string_view bytes, ParseMode mode);

    // Sets the column flags from the header line.
    void ParseHeader(std::string_view line);
    // Parses one data line; appends a record when the line is accepted.
    void ParseLine(std::string_view line);

    // Accessors by record index (0 = latest). The caller keeps i below the size.
    double GetClose(std::size_t i) const { return m_hasAdjClose ? m_records[i].m_adjClose : m_records[i].m_close; }
    double GetOpen(std::size_t i) const { return m_records[i].m_open * m_records[i].m_adjRatio; }
    double GetHigh(std::size_t i) const { return m_records[i].m_high * m_records[i].m_adjRatio; }
    double GetLow(std::size_t i) const { return m_records[i].m_low * m_records[i].m_adjRatio; }
    int GetMonth(std::size_t i) const { return m_records[i].m_month; }
    int GetDay(std::size_t i) const { return m_records[i].m_day; }
    std::int64_t GetVolume(std::size_t i) const { return m_records[i].m_volume; }

    // "MM/DD/YY" of record 0 (year as stored), or "" for an empty history.
    std::string GetLatestDateText() const;

    // The record as one line of this history's columns, ended by "\n": the fields of
    // the columns the header announced, in the order the loader reads them, written as
    // CStockRecord::FormatCsvLine writes them (which is this line for the service's
    // seven columns), except that a price with more than two decimals keeps them.
    std::string FormatLine(const CStockRecord& record) const;

    // Takes the columns of other: m_hasDate to m_hasAdjClose, not m_hasVolumeData
    // (which says what was read, not what the header announced).
    void SetSameColumnsAs(const CStockData& other);

    std::vector<CStockRecord> m_records;
    std::string m_path;
    int m_hasDate = 0;
    int m_hasOpen = 0;
    int m_hasHigh = 0;
    int m_hasLow = 0;
    int m_hasClose = 0;
    int m_hasVolume = 0;
    int m_loaded = 0;
    int m_hasAdjClose = 0;
    int m_hasVolumeData = 0;
    std::string m_symbol;
    std::int64_t m_fileTime = 0; // seconds since the epoch, the file's last write

private:
    void ReadFile(const std::string& path, ParseMode mode);
    // ParseBytes without m_loaded: whether the bytes had a first line.
    bool ParseText(std::string_view bytes, ParseMode mode);
};

namespace crv {

// The symbol a file name stands for: the name without its folder, upper-cased,
// cut before the first ".STK" (msft.STK.bak gives MSFT).
std::string SymbolFromPath(const std::string& path);

} // namespace crv
