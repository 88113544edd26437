#pragma once

#include "watch/WatchList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// What was read from the bytes of a list.wch file.
struct WatchListFileContents {
    // The lists read completely, in file order; a list cut by damage is dropped.
    std::vector<std::unique_ptr<CWatchList>> lists;
    // The version of the last list record read, if any was.
    std::optional<std::uint32_t> lastListVersion;
    // Why and where reading stopped early; empty when the whole file was sound.
    std::string damage;
    std::size_t damageOffset = 0;
    bool Damaged() const { return !damage.empty(); }
};

// Reads the array of watch lists from the bytes of a list.wch file. Never throws on
// bad input: damage ends the reading and keeps the lists read before it.
WatchListFileContents ReadWatchListFile(std::string_view bytes);

// The bytes of a list.wch file holding the lists, each list record with listVersion.
std::string WriteWatchListFile(const std::vector<std::unique_ptr<CWatchList>>& lists, std::uint32_t listVersion);

} // namespace crv
