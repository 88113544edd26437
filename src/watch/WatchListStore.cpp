#include "watch/WatchListStore.h"

#include "platform/Prompt.h"
#include "platform/ReadWholeFile.h"
#include "settings/Profile.h"
#include "watch/WatchListFile.h"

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

WatchListStore::WatchListStore() : m_comboEntries{kNewEntry} {}

void WatchListStore::LoadLists(const std::string& path, const Profile& profile)
{
    m_lists.clear();
    m_current = nullptr;
    m_comboEntries.assign(1, kNewEntry);

    std::string bytes;
    // Read errors leave what was read: the archive reader then stops at the cut.
    crv::ReadWholeFile(path, bytes);
    WatchListFileContents contents = ReadWatchListFile(bytes);
    m_lists = std::move(contents.lists);
    if (contents.lastListVersion)
        m_listVersion = *contents.lastListVersion;

    const std::string shown = profile.GetProfileString(kProfileSection, kProfileKey, "");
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
    if (m_current == nullptr)
        return {SaveOutcome::NoCurrentList, {}};
    if (m_current->m_items.empty())
        return {SaveOutcome::CurrentListEmpty, {}};
    if (m_current->m_name.empty()) {
        std::string name;
        if (!prompt.AskText(kNameTitle, kNameLabel, name, kNameMaxLength))
            return {SaveOutcome::NameCancelled, {}};
        m_current->m_name = name;
        profile.WriteProfileString(kProfileSection, kProfileKey, name);
    }
    m_current->RemoveEmptySymbols();

    FileError error = WriteFileAtomically(path, WriteWatchListFile(m_lists, m_listVersion));
    if (error) {
        prompt.MessageBox("Your watch lists could not be saved to " + error.path + ":\n" + error.message +
                              "\nThe previous file was left as it was.",
                          PromptButtons::Ok, PromptIcon::Warning);
        return {SaveOutcome::WriteFailed, error};
    }
    return {SaveOutcome::Written, {}};
}

} // namespace crv
