#pragma once

#include "platform/AtomicFile.h"
#include "watch/WatchList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Profile;
namespace crv {
class Prompt;
}

namespace crv {

// The name of the watch list file, in the current directory.
inline constexpr char kWatchListFileName[] = "list.wch";

// Every watch list of the user, the list shown and the entries of the list chooser:
// what the watch window owns, with the rules for reading and writing list.wch.
class WatchListStore {
public:
    enum class SaveOutcome {
        Written,
        NoCurrentList,    // nothing shown: the file is left alone
        CurrentListEmpty, // the list shown has no items: the file is left alone
        NameCancelled,    // the user gave no name to the unnamed list shown
        WriteFailed,      // the old file is intact; the user was told
    };
    struct SaveResult {
        SaveOutcome outcome = SaveOutcome::Written;
        FileError error; // set for WriteFailed
    };

    WatchListStore();

    // Replaces every list with those of the file at path (missing or damaged files give
    // no lists or those read before the damage, silently), numbers the chooser entries
    // after the fixed "New" entry and makes current the last list whose name equals
    // the profile value "Init"/"watch".
    void LoadLists(const std::string& path, const Profile& profile);

    // Writes every list to path when a non-empty list is shown. Asks for the name of
    // an unnamed current list (cancel: nothing written) and stores it as "Init"/"watch";
    // drops items without a symbol from the current list only. The file is replaced
    // only once completely written; a failure is shown to the user.
    SaveResult SaveLists(const std::string& path, Profile& profile, Prompt& prompt);

    std::vector<std::unique_ptr<CWatchList>> m_lists;
    CWatchList* m_current = nullptr; // one of m_lists, or none
    // The chooser's lines: "New" first, then one name per list that has an entry.
    std::vector<std::string> m_comboEntries;
    // The version written into every list record: the last one read in this run.
    std::uint32_t m_listVersion = CWatchList::kDefaultVersion;
};

} // namespace crv
