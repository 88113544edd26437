#pragma once

#include "watch/WatchItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A named watch list: its items in display order. The name may be empty and need not
// be unique.
class CWatchList {
public:
    static constexpr char kClassName[] = "CWatchList";
    static constexpr std::uint16_t kSchema = 0;
    // The version written when no list record has been read in this run.
    static constexpr std::uint32_t kDefaultVersion = 1;

    std::string m_name;
    std::vector<std::unique_ptr<CWatchItem>> m_items;
    // Position of the list's entry in the watch window's list chooser; 0 for none.
    // Not stored in the file.
    int m_comboIndex = 0;

    // Writes the list body: version, name, item count and one object record per item.
    void Serialize(crv::ArchiveWriter& archive, std::uint32_t version) const;
    // Reads a list body into this (empty) list; versionRead receives the version as
    // soon as it is read. Returns false on damage; the list then holds what was read.
    bool Serialize(crv::ArchiveReader& archive, std::optional<std::uint32_t>& versionRead);

    // Deletes every item whose symbol is empty, keeping the order of the others.
    void RemoveEmptySymbols();
};
