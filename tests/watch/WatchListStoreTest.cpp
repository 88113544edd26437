#include "settings/MemoryProfile.h"
#include "support/TempDir.h"
#include "watch/WatchListFile.h"
#include "watch/WatchListStore.h"
#include "watch/WatchSort.h"
#include "ScriptedPrompt.h"
#include "WatchTestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace watchtest;
using Outcome = crv::WatchListStore::SaveOutcome;

namespace {

std::string WriteLists(const TempDir& dir, std::vector<std::unique_ptr<CWatchList>> lists, std::uint32_t version = 1)
{
    return dir.Write("list.wch", crv::WriteWatchListFile(lists, version));
}

template <typename... Lists>
std::vector<std::unique_ptr<CWatchList>> ListsOf(Lists... lists)
{
    std::vector<std::unique_ptr<CWatchList>> all;
    (all.push_back(std::move(lists)), ...);
    return all;
}

} // namespace

TEST(WatchListStoreLoad, AMissingFileGivesNoListsAndOnlyTheNewEntry)
{
    TempDir dir;
    CMemoryProfile profile;
    profile.WriteProfileString("Init", "watch", "Tech");
    crv::WatchListStore store;
    store.LoadLists(dir.File("list.wch"), profile);
    EXPECT_TRUE(store.m_lists.empty());
    EXPECT_EQ(store.m_current, nullptr);
    EXPECT_EQ(store.m_comboEntries, std::vector<std::string>{"New"});
}

TEST(WatchListStoreLoad, NumbersTheEntriesAndTheLastListNamedInTheProfileIsCurrent)
{
    TempDir dir;
    const std::string path =
        WriteLists(dir, ListsOf(MakeList("Tech", {"MSFT"}), MakeList("tech", {"IBM"}), MakeList("Tech", {"T"})));
    const struct {
        const char* profileValue; // nullptr: no value stored
        int current;              // index of the current list, -1 for none
    } cases[] = {{"Tech", 2}, {"tech", 1}, {"Tech ", -1}, {"", -1}, {nullptr, -1}};
    for (const auto& c : cases) {
        CMemoryProfile profile;
        if (c.profileValue != nullptr)
            profile.WriteProfileString("Init", "watch", c.profileValue);
        crv::WatchListStore store;
        store.LoadLists(path, profile);
        ASSERT_EQ(store.m_lists.size(), 3u);
        EXPECT_EQ(store.m_comboEntries, (std::vector<std::string>{"New", "Tech", "tech", "Tech"}));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(store.m_lists[static_cast<std::size_t>(i)]->m_comboIndex, i + 1);
        const CWatchList* expected = c.current < 0 ? nullptr : store.m_lists[static_cast<std::size_t>(c.current)].get();
        EXPECT_EQ(store.m_current, expected) << (c.profileValue ? c.profileValue : "(none)");
    }
}

TEST(WatchListStoreLoad, ADamagedFileKeepsTheListsBeforeTheDamage)
{
    CMemoryProfile profile;
    profile.WriteProfileString("Init", "watch", "B");
    crv::WatchListStore store;
    store.LoadLists(FixturePath("watch/truncated-third-list.wch"), profile);
    ASSERT_EQ(store.m_lists.size(), 2u);
    EXPECT_EQ(store.m_comboEntries, (std::vector<std::string>{"New", "A", "B"}));
    EXPECT_EQ(store.m_current, store.m_lists[1].get());
}

TEST(WatchListStoreSave, WritesNothingWithoutACurrentListWithItems)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("A", {"AA"}), MakeList("Empty", {})));
    const std::string before = ReadFileBytes(path);
    const struct {
        const char* shown;
        Outcome outcome;
    } cases[] = {{"Nothing", Outcome::NoCurrentList}, {"Empty", Outcome::CurrentListEmpty}};
    for (const auto& c : cases) {
        CMemoryProfile profile;
        profile.WriteProfileString("Init", "watch", c.shown);
        crv::WatchListStore store;
        store.LoadLists(path, profile);
        // Changes to other lists are then not stored either.
        store.m_lists[0]->m_name = "Renamed";
        store.m_lists.erase(store.m_lists.begin());
        ScriptedPrompt prompt;
        EXPECT_EQ(store.SaveLists(path, profile, prompt).outcome, c.outcome) << c.shown;
        EXPECT_EQ(ReadFileBytes(path), before) << c.shown;
        EXPECT_TRUE(prompt.questions.empty());
        EXPECT_TRUE(prompt.messages.empty());
    }
}

TEST(WatchListStoreSave, AnUnnamedCurrentListIsNamedOrTheSaveIsCancelled)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("A", {"AA"})));
    const std::string before = ReadFileBytes(path);

    for (bool answer : {false, true}) {
        CMemoryProfile profile;
        profile.WriteProfileString("Init", "watch", "A");
        crv::WatchListStore store;
        store.LoadLists(path, profile);
        // A symbol typed while no list was shown makes an unnamed list without an entry.
        store.m_lists.push_back(MakeList("", {"NEW"}));
        store.m_current = store.m_lists.back().get();

        ScriptedPrompt prompt;
        prompt.answerText = answer;
        prompt.answer = "Mine";
        const crv::WatchListStore::SaveResult result = store.SaveLists(path, profile, prompt);
        EXPECT_EQ(prompt.questions, std::vector<std::string>{"Watch List Name|Enter name for your watch list:|128"});
        if (!answer) {
            EXPECT_EQ(result.outcome, Outcome::NameCancelled);
            EXPECT_EQ(ReadFileBytes(path), before);
            EXPECT_EQ(profile.GetProfileString("Init", "watch"), "A");
            continue;
        }
        EXPECT_EQ(result.outcome, Outcome::Written);
        EXPECT_EQ(profile.GetProfileString("Init", "watch"), "Mine");
        crv::WatchListStore reread;
        reread.LoadLists(path, profile);
        ASSERT_EQ(reread.m_lists.size(), 2u);
        EXPECT_EQ(reread.m_current, reread.m_lists[1].get());
        EXPECT_EQ(reread.m_current->m_name, "Mine");
        EXPECT_EQ(Symbols(*reread.m_current), std::vector<std::string>{"NEW"});
    }
}

TEST(WatchListStoreSave, DropsEmptySymbolsFromTheCurrentListOnly)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("Other", {"", "X", ""}), MakeList("Shown", {"", "IBM", "", "T"})));
    CMemoryProfile profile;
    profile.WriteProfileString("Init", "watch", "Shown");
    crv::WatchListStore store;
    store.LoadLists(path, profile);
    ScriptedPrompt prompt;
    ASSERT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Written);
    EXPECT_EQ(Symbols(*store.m_current), (std::vector<std::string>{"IBM", "T"}));

    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(path));
    ASSERT_EQ(saved.lists.size(), 2u);
    EXPECT_EQ(Symbols(*saved.lists[0]), (std::vector<std::string>{"", "X", ""}));
    EXPECT_EQ(Symbols(*saved.lists[1]), (std::vector<std::string>{"IBM", "T"}));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST(WatchListStoreSave, KeepsTheListVersionLastReadAndTheSortedOrder)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("S", {"T", "AAPL", "IBM"})), 5);
    CMemoryProfile profile;
    profile.WriteProfileString("Init", "watch", "S");
    crv::WatchListStore store;
    store.LoadLists(path, profile);
    EXPECT_EQ(store.m_listVersion, 5u);
    ASSERT_TRUE(crv::SortWatchList(store.m_current, 0, 0));
    ScriptedPrompt prompt;
    ASSERT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Written);

    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(path));
    EXPECT_EQ(saved.lastListVersion, 5u);
    crv::WatchListStore restarted;
    restarted.LoadLists(path, profile);
    ASSERT_NE(restarted.m_current, nullptr);
    EXPECT_EQ(Symbols(*restarted.m_current), (std::vector<std::string>{"AAPL", "IBM", "T"}));
}

TEST(WatchListStoreSave, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    TempDir dir;
    // list.wch is a folder holding a file: the new file cannot be renamed over it.
    const std::string path = dir.File("list.wch");
    std::filesystem::create_directory(path);
    const std::string inside = dir.Write("list.wch/keep", "kept");

    crv::WatchListStore store;
    store.m_lists.push_back(MakeList("A", {"AA"}));
    store.m_current = store.m_lists[0].get();
    CMemoryProfile profile;
    ScriptedPrompt prompt;
    const crv::WatchListStore::SaveResult result = store.SaveLists(path, profile, prompt);
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_TRUE(result.error);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].find(path), std::string::npos) << prompt.messages[0];
    EXPECT_EQ(ReadFileBytes(inside), "kept");
    // No temporary file is left beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u);

    // A folder that does not exist is reported as well.
    ScriptedPrompt second;
    EXPECT_EQ(store.SaveLists(dir.File("missing/list.wch"), profile, second).outcome, Outcome::WriteFailed);
    EXPECT_EQ(second.messages.size(), 1u);
}
