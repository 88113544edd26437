#include "watch/WatchListStore.h"

#include "platform/Prompt.h"
#include "platform/ReadWholeFile.h"
#include "platform/Text.h"
#include "settings/Profile.h"
#include "watch/WatchListFile.h"
#include "watch/Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace crv {

namespace {

constexpr char kProfileSection[] = "Init";
constexpr char kProfileKey[] = "watch";
constexpr char kNewEntry[] = "New";
constexpr char kNameTitle[] = "Watch List Name";
constexpr char kNameLabel[] = "Enter name for your watch list:";
constexpr int kNameMaxLength = 128;

} // namespace

// The remembered bytes start as those of no lists at all, so saving before any list exists writes
// no file.
WatchListStore::WatchListStore() : m_comboEntries{kNewEntry}, m_savedBytes(WriteWatchListFile({}, m_listVersion)) {}

void WatchListStore::LoadLists(const std::string& path, const Profile& profile)
{
    m_lists.clear();
    m_current = nullptr;
    m_comboEntries.assign(1, kNewEntry);

    std::string bytes;
    // Read errors leave what was read: the archive reader then stops at the cut.
    ReadWholeFile(path, bytes);
    WatchListFileContents contents = ReadWatchListFile(bytes);
    m_lists = std::move(contents.lists);
    if (contents.lastListVersion)
        m_listVersion = *contents.lastListVersion;
    m_savedBytes = WriteWatchListFile(m_lists, m_listVersion);

    const std::string shown = profile.GetString(kProfileSection, kProfileKey, "");
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        CWatchList& list = *m_lists[i];
        m_comboEntries.push_back(list.m_name);
        list.m_comboIndex = static_cast<int>(i) + 1;
        if (list.m_name == shown)
            m_current = &list;
    }
}

WatchListStore::SaveResult WatchListStore::SaveLists(const std::string& path, Profile& profile, Prompt& prompt)
{
    if (m_current != nullptr)
        m_current->RemoveEmptySymbols();
    // A list that only typing made holds nothing the user could name or choose again.
    std::erase_if(m_lists, [this](const std::unique_ptr<CWatchList>& list) {
        const bool unreachable = list->m_comboIndex == 0 && list->m_items.empty();
        if (unreachable && list.get() == m_current)
            m_current = nullptr;
        return unreachable;
    });
    if (m_current != nullptr && m_current->m_name.empty() && !m_current->m_items.empty()) {
        std::string name;
        const auto refusal = [this](const std::string& typed) { return ListNameRefusal(m_lists, typed, m_current); };
        if (!AskWatchListName(prompt, kNameTitle, kNameLabel, name, kNameMaxLength, refusal))
            return {SaveOutcome::NameCancelled, {}};
        m_current->m_name = name;
        profile.WriteString(kProfileSection, kProfileKey, name);
    }

    std::string bytes = WriteWatchListFile(m_lists, m_listVersion);
    if (bytes == m_savedBytes)
        return {SaveOutcome::Unchanged, {}};
    FileError error = WriteFileAtomically(path, bytes);
    if (error) {
        prompt.ShowMessage("Your watch lists could not be saved to " + error.path + ":\n" + error.message +
                               "\nThe previous file was left as it was.",
                           PromptButtons::Ok, PromptIcon::Warning);
        return {SaveOutcome::WriteFailed, error};
    }
    m_savedBytes = std::move(bytes);
    return {SaveOutcome::Written, {}};
}

std::string UnstorableCharacterMessage(std::string_view character)
{
    return "\"" + std::string(character) +
           "\" cannot be kept in a watch list: its names and symbols are stored with the Windows-1252 "
           "characters (the letters and signs of Western European languages).";
}

std::string ListNameRefusal(const std::vector<std::unique_ptr<CWatchList>>& lists, const std::string& name,
                            const CWatchList* except)
{
    if (name.empty())
        return {}; // no name is no name another list could have
    const std::string folded = UpperCase(name);
    for (const auto& list : lists)
        if (list.get() != except && UpperCase(list->m_name) == folded)
            return "There is already a watch list named \"" + list->m_name + "\". Please choose another name.";
    return {};
}

bool AskWatchListName(Prompt& prompt, const std::string& title, const std::string& label, std::string& name,
                      int maxLength, const std::function<std::string(const std::string&)>& refusal)
{
    for (;;) {
        if (!prompt.AskText(title, label, name, maxLength))
            return false;
        const std::string refused = FirstCharacterNotInWindows1252(name);
        if (!refused.empty()) {
            prompt.ShowMessage(UnstorableCharacterMessage(refused), PromptButtons::Ok, PromptIcon::Warning);
            continue;
        }
        const std::string reason = refusal ? refusal(name) : std::string();
        if (reason.empty())
            break;
        prompt.ShowMessage(reason, PromptButtons::Ok, PromptIcon::Warning);
    }
    // One byte per character in the file, so the cut falls between characters.
    const std::string stored = *Utf8ToWindows1252(name);
    const auto limit = static_cast<std::size_t>(std::max(maxLength, 0));
    if (stored.size() > limit)
        name = Windows1252ToUtf8(std::string_view(stored).substr(0, limit));
    return true;
}

} // namespace crv
