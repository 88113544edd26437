#pragma once

#include "platform/AtomicFile.h"
#include "watch/WatchList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crv {
class Profile;
class Prompt;

// The name of the watch list file, in the current directory.
inline constexpr char kWatchListFileName[] = "list.wch";

// Every watch list of the user, the list shown and the entries of the list chooser:
// what the watch window owns, with the rules for reading and writing list.wch.
class WatchListStore {
public:
    enum class SaveOutcome {
        Written,
        Unchanged,     // the lists are as last read or written: the file is left alone
        NameCancelled, // the user gave no name to the unnamed list shown
        WriteFailed,   // the old file is intact; the user was told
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

    // Writes every list to path when any of them changed since they were read or last
    // written, whatever list is shown; an empty list is written as such. Drops items
    // without a symbol from the current list only, and a list made by typing while no
    // list was shown (it has no chooser entry) once it holds nothing. Asks for the name
    // of an unnamed current list that holds items (cancel: nothing written) and stores
    // it as "Init"/"watch". The file is replaced only once completely written; a
    // failure is shown to the user.
    SaveResult SaveLists(const std::string& path, Profile& profile, Prompt& prompt);

    std::vector<std::unique_ptr<CWatchList>> m_lists;
    CWatchList* m_current = nullptr; // one of m_lists, or none
    // The chooser's lines: "New" first, then one name per list that has an entry.
    std::vector<std::string> m_comboEntries;
    // The version written into every list record: the last one read in this run.
    std::uint32_t m_listVersion = CWatchList::kDefaultVersion;

private:
    // The file's bytes for the lists as last read or written; at first those of no lists.
    std::string m_savedBytes;
};

// The message that refuses a character (as UTF-8) which list.wch cannot store.
std::string UnstorableCharacterMessage(std::string_view character);

// Why a list may not be named so: another list of the lists (but except) has that name,
// letter case aside. "" when the name is free.
std::string ListNameRefusal(const std::vector<std::unique_ptr<CWatchList>>& lists, const std::string& name,
                            const CWatchList* except = nullptr);

// Asks for a list name through the prompt, like Prompt::AskText, until the answer can be
// stored in list.wch or the user cancels: an answer holding a character that the file's
// code page lacks, or one that refusal gives a reason against, is refused with a message
// and proposed again. The answer takes at most maxLength bytes in the file.
bool AskWatchListName(Prompt& prompt, const std::string& title, const std::string& label, std::string& name,
                      int maxLength, const std::function<std::string(const std::string&)>& refusal = {});

} // namespace crv
