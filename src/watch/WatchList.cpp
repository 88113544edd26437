/*
 * Writes a list as one record and reads it back: version, name, item count, then a tag and a body
 * for each item. Both directions must keep this same order, as nothing in the record names its
 * parts.
 */
#include "watch/WatchList.h"

#include "watch/ArchiveReader.h"
#include "watch/ArchiveWriter.h"

#include <algorithm>

void CWatchList::Serialize(crv::ArchiveWriter& archive, std::uint32_t version) const
{
    archive.WriteU32(version);
    archive.WriteText(m_name);
    archive.WriteCount(static_cast<std::uint32_t>(m_items.size()));
    for (const auto& item : m_items) {
        archive.WriteObjectTag(CWatchItem::kClassName, CWatchItem::kSchema);
        item->Serialize(archive);
    }
}

bool CWatchList::Serialize(crv::ArchiveReader& archive, std::optional<std::uint32_t>& versionRead)
{
    std::uint32_t version = 0;
    if (!archive.ReadU32(version))
        return false;
    // Handed out before the rest is read, so the version is known even when the list turns out
    // damaged.
    versionRead = version;
    if (!archive.ReadText(m_name))
        return false;
    std::uint32_t count = 0;
    if (!archive.ReadCount(count))
        return false;
    // No reserve(count): the count is outside input; each item must be read to exist.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!archive.ReadObjectTag(CWatchItem::kClassName, CWatchItem::kSchema))
            return false;
        auto item = std::make_unique<CWatchItem>();
        // The item joins the list only once it is complete, so m_items never holds a half-read
        // one.
        if (!item->Serialize(archive))
            return false;
        m_items.push_back(std::move(item));
    }
    return true;
}

void CWatchList::RemoveEmptySymbols()
{
    std::erase_if(m_items, [](const std::unique_ptr<CWatchItem>& item) { return item->m_symbol.empty(); });
}
