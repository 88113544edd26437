#pragma once

#include "watch/PriceAlert.h"

#include <array>
#include <cstdint>
#include <string>

namespace crv {
class ArchiveReader;
class ArchiveWriter;
} // namespace crv

// One row of a watch list: a symbol and the text of its quote fields, stored exactly
// as the quote source wrote them (or empty). Texts are UTF-8 in memory and Windows-1252
// in list.wch.
class CWatchItem {
public:
    static constexpr char kClassName[] = "CWatchItem";
    static constexpr std::uint16_t kSchema = 0;
    static constexpr std::uint32_t kVersion = 2;
    static constexpr int kFieldCount = 18;
    // The quote values of a quote line: every field after the symbol.
    static constexpr int kQuoteValueCount = kFieldCount - 1;

    std::string m_symbol;
    std::string m_last;
    std::string m_change;
    std::string m_open;
    std::string m_prevClose;
    std::string m_dayHigh;
    std::string m_dayLow;
    std::string m_high52;
    std::string m_low52;
    std::string m_dividend;
    std::string m_yield;
    std::string m_volume;
    std::string m_avgVolume;
    std::string m_pe;
    std::string m_date;
    std::string m_percent;
    std::string m_bid;
    std::string m_ask;

    // The item's price alert. Kept in list.wch as the text of m_pe, which no quote source
    // of the file's format fills: files with alerts keep the layout every reader knows.
    crv::PriceAlert m_alert;

    // Field by its 0-based position in the order above (0 = m_symbol, 17 = m_ask),
    // which is also its position in a quote line. Throws std::out_of_range otherwise.
    std::string& Field(int index);
    const std::string& Field(int index) const;

    // Overwrites every field but the symbol with the values of a quote line (line
    // positions 2 to 18), read as the Windows-1252 text of a quote file and kept as UTF-8
    // like every text of an item.
    void SetQuoteValues(const std::array<std::string, kQuoteValueCount>& values);

    // The text a field has in list.wch: m_pe holds the alert when there is one.
    std::string StoredField(int index) const;

    // Writes the item body: version 2 and eighteen strings (percent, bid, ask, then date last).
    void Serialize(crv::ArchiveWriter& archive) const;
    // Reads an item body. A version other than 2 carries the first fourteen fields only;
    // the last four are then left empty. An m_pe holding exactly what an alert is written
    // as becomes m_alert, and m_pe stays empty. Returns false on damage.
    bool Serialize(crv::ArchiveReader& archive);
};
