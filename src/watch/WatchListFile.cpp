/*
 * Converts between the bytes of a list file and the lists in memory: a count, then a tagged record
 * for each list. Reading stops at the first failure and returns what was complete by then.
 */
#include "watch/WatchListFile.h"

#include "watch/ArchiveReader.h"
#include "watch/ArchiveWriter.h"

namespace crv {

WatchListFileContents ReadWatchListFile(std::string_view bytes)
{
    WatchListFileContents contents;
    ArchiveReader archive(bytes);
    std::uint32_t count = 0;
    if (archive.ReadCount(count)) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!archive.ReadObjectTag(CWatchList::kClassName, CWatchList::kSchema))
                break;
            auto list = std::make_unique<CWatchList>();
            // A list that fails here is dropped, but its version may already be in
            // contents.lastListVersion.
            if (!list->Serialize(archive, contents.lastListVersion))
                break;
            contents.lists.push_back(std::move(list));
        }
    }
    // The breaks above give no reason themselves; the archive remembers what failed and where.
    if (archive.Failed()) {
        contents.damage = archive.Error();
        contents.damageOffset = archive.ErrorOffset();
    }
    return contents;
}

std::string WriteWatchListFile(const std::vector<std::unique_ptr<CWatchList>>& lists, std::uint32_t listVersion)
{
    ArchiveWriter archive;
    archive.WriteCount(static_cast<std::uint32_t>(lists.size()));
    for (const auto& list : lists) {
        archive.WriteObjectTag(CWatchList::kClassName, CWatchList::kSchema);
        list->Serialize(archive, listVersion);
    }
    return archive.Bytes();
}

} // namespace crv
