#include "watch/WatchItem.h"

#include "watch/ArchiveReader.h"
#include "watch/ArchiveWriter.h"
#include "watch/Windows1252.h"

#include <stdexcept>

namespace {

using FieldPointer = std::string CWatchItem::*;

constexpr FieldPointer kFields[CWatchItem::kFieldCount] = {
    &CWatchItem::m_symbol,    &CWatchItem::m_last,     &CWatchItem::m_change, &CWatchItem::m_open,
    &CWatchItem::m_prevClose, &CWatchItem::m_dayHigh,  &CWatchItem::m_dayLow, &CWatchItem::m_high52,
    &CWatchItem::m_low52,     &CWatchItem::m_dividend, &CWatchItem::m_yield,  &CWatchItem::m_volume,
    &CWatchItem::m_avgVolume, &CWatchItem::m_pe,       &CWatchItem::m_date,   &CWatchItem::m_percent,
    &CWatchItem::m_bid,       &CWatchItem::m_ask,
};

// The fields every item version carries, in record order: m_symbol to m_pe.
constexpr int kBaseFieldCount = 14;
// The fields that only version 2 adds, in the order they are stored: the date last.
constexpr FieldPointer kVersion2Fields[] = {
    &CWatchItem::m_percent,
    &CWatchItem::m_bid,
    &CWatchItem::m_ask,
    &CWatchItem::m_date,
};

} // namespace

std::string& CWatchItem::Field(int index)
{
    if (index < 0 || index >= kFieldCount)
        throw std::out_of_range("watch item field " + std::to_string(index));
    return this->*kFields[index];
}

const std::string& CWatchItem::Field(int index) const
{
    return const_cast<CWatchItem*>(this)->Field(index);
}

void CWatchItem::SetQuoteValues(const std::array<std::string, kQuoteValueCount>& values)
{
    // The + 1 skips the symbol: values[0] goes to m_last and values[16] to m_ask.
    for (int i = 0; i < kQuoteValueCount; ++i)
        this->*kFields[i + 1] = crv::Windows1252ToUtf8(values[static_cast<std::size_t>(i)]);
}

std::string CWatchItem::StoredField(int index) const
{
    if (&Field(index) == &m_pe && !m_alert.Empty())
        return crv::EncodeAlert(m_alert);
    return Field(index);
}

void CWatchItem::Serialize(crv::ArchiveWriter& archive) const
{
    archive.WriteU32(kVersion);
    for (int i = 0; i < kBaseFieldCount; ++i)
        archive.WriteText(StoredField(i));
    for (FieldPointer field : kVersion2Fields)
        archive.WriteText(this->*field);
}

bool CWatchItem::Serialize(crv::ArchiveReader& archive)
{
    std::uint32_t version = 0;
    if (!archive.ReadU32(version))
        return false;
    for (int i = 0; i < kBaseFieldCount; ++i)
        if (!archive.ReadText(this->*kFields[i]))
            return false;
    if (std::optional<crv::PriceAlert> alert = crv::DecodeAlert(m_pe)) {
        m_alert = *alert;
        m_pe.clear();
    }
    if (version != kVersion)
        return true;
    for (FieldPointer field : kVersion2Fields)
        if (!archive.ReadText(this->*field))
            return false;
    return true;
}
