// The list.wch reader on any bytes, with the round trip the watch window relies on:
// whatever lists it accepts are written back and read back equal, and writing those
// again gives the same bytes.
#include "FuzzSupport.h"

#include "watch/WatchListFile.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using crv::fuzz::Require;

namespace {

bool SameLists(const std::vector<std::unique_ptr<CWatchList>>& a, const std::vector<std::unique_ptr<CWatchList>>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->m_name != b[i]->m_name || a[i]->m_items.size() != b[i]->m_items.size())
            return false;
        for (std::size_t j = 0; j < a[i]->m_items.size(); ++j)
            for (int field = 0; field < CWatchItem::kFieldCount; ++field)
                if (a[i]->m_items[j]->Field(field) != b[i]->m_items[j]->Field(field))
                    return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const crv::WatchListFileContents read = crv::ReadWatchListFile(bytes);
    if (read.Damaged())
        Require(read.damageOffset <= size);
    else
        Require(!read.lastListVersion || !read.lists.empty());

    const std::uint32_t version = read.lastListVersion.value_or(CWatchList::kDefaultVersion);
    const std::string written = crv::WriteWatchListFile(read.lists, version);
    const crv::WatchListFileContents again = crv::ReadWatchListFile(written);
    Require(!again.Damaged());
    Require(SameLists(read.lists, again.lists));
    Require(again.lastListVersion == (read.lists.empty() ? std::nullopt : std::optional<std::uint32_t>(version)));
    Require(crv::WriteWatchListFile(again.lists, version) == written);
    return 0;
}
