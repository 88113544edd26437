#include "watch/WatchListStore.h"
#include "WatchTestHelpers.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "watch/WatchListFile.h"
#include "watch/WatchSort.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace watchtest;
using Outcome = crv::WatchListStore::SaveOutcome;

namespace {

// Returns the full path of the file, which the tests pass to LoadLists and SaveLists. The lists
// are taken by value and die here, so the store under test can get them only from the file.
std::string WriteLists(const TempDir& dir, std::vector<std::unique_ptr<CWatchList>> lists, std::uint32_t version = 1)
{
    return dir.Write("list.wch", crv::WriteWatchListFile(lists, version));
}

template <typename... Lists> std::vector<std::unique_ptr<CWatchList>> ListsOf(Lists... lists)
{
    std::vector<std::unique_ptr<CWatchList>> all;
    (all.push_back(std::move(lists)), ...);
    return all;
}

} // namespace

TEST(WatchListStoreLoad, AMissingFileGivesNoListsAndOnlyTheNewEntry)
{
    TempDir dir;
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "Tech");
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
        crv::MemoryProfile profile;
        if (c.profileValue != nullptr)
            profile.WriteString("Init", "watch", c.profileValue);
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

TEST(WatchListStoreLoad, AWindows1252NameIsRestoredFromTheProfile)
{
    // "Café" and "Über" as an older program wrote them, in the ANSI code page; the
    // profile holds the name as text.
    TempDir dir;
    const std::string path = dir.Write("list.wch", U16(2) + NewClass("CWatchList") + U32(1) + Short("Caf\xE9") +
                                                       U16(0) + U16(0x8001) + U32(1) +
                                                       Short("\xDC"
                                                             "ber") +
                                                       U16(0));
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "Caf\xC3\xA9");
    crv::WatchListStore store;
    store.LoadLists(path, profile);
    ASSERT_EQ(store.m_lists.size(), 2u);
    EXPECT_EQ(store.m_comboEntries, (std::vector<std::string>{"New", "Caf\xC3\xA9",
                                                              "\xC3\x9C"
                                                              "ber"}));
    EXPECT_EQ(store.m_current, store.m_lists[0].get());
}

TEST(WatchListStoreLoad, ADamagedFileKeepsTheListsBeforeTheDamage)
{
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "B");
    crv::WatchListStore store;
    store.LoadLists(FixturePath("watch/truncated-third-list.wch"), profile);
    ASSERT_EQ(store.m_lists.size(), 2u);
    EXPECT_EQ(store.m_comboEntries, (std::vector<std::string>{"New", "A", "B"}));
    EXPECT_EQ(store.m_current, store.m_lists[1].get());
}

TEST(WatchListStoreSave, WritesEveryChangeWhateverListIsShown)
{
    // The changes of a run as the watch window makes them, with what list.wch holds after.
    const struct {
        const char* name;
        void (*change)(crv::WatchListStore&);
        std::vector<std::string> lists; // name and item count
    } cases[] = {
        {"the list shown was deleted",
         [](crv::WatchListStore& store) {
             store.m_lists.erase(store.m_lists.begin() + 1);
             store.m_current = nullptr;
         },
         {"Dividends 1", "Daily Watch 0"}},
        {"a new list is shown, still empty",
         [](crv::WatchListStore& store) {
             store.m_lists[0]->m_name = "Income";
             store.m_lists.push_back(MakeList("Fresh", {}));
             store.m_lists.back()->m_comboIndex = 4;
             store.m_current = store.m_lists.back().get();
         },
         {"Income 1", "Tech 1", "Daily Watch 0", "Fresh 0"}},
        {"the list shown was emptied",
         [](crv::WatchListStore& store) { store.m_current->m_items.clear(); },
         {"Dividends 1", "Tech 0", "Daily Watch 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = WriteLists(
            dir, ListsOf(MakeList("Dividends", {"T"}), MakeList("Tech", {"IBM"}), MakeList("Daily Watch", {})));
        crv::MemoryProfile profile;
        profile.WriteString("Init", "watch", "Tech");
        crv::WatchListStore store;
        store.LoadLists(path, profile);
        c.change(store);
        RecordingPrompt prompt;
        EXPECT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Written);
        EXPECT_TRUE(prompt.questions.empty());

        crv::WatchListStore reread;
        reread.LoadLists(path, profile);
        std::vector<std::string> lists;
        for (const auto& list : reread.m_lists)
            lists.push_back(list->m_name + " " + std::to_string(list->m_items.size()));
        EXPECT_EQ(lists, c.lists);
    }
}

TEST(WatchListStoreSave, LeavesTheFileAloneWhenNothingChanged)
{
    // A file with a version 1 item and damage after its first list: rewriting it would
    // change both.
    TempDir dir;
    std::string bytes = ReadFileBytes(FixturePath("watch/version1-item.wch"));
    bytes[0] = 2; // claims a second list that is not there
    const std::string path = dir.Write("list.wch", bytes);
    for (const char* shown : {"Old", "Nothing"}) {
        crv::MemoryProfile profile;
        profile.WriteString("Init", "watch", shown);
        crv::WatchListStore store;
        store.LoadLists(path, profile);
        ASSERT_EQ(store.m_lists.size(), 1u);
        RecordingPrompt prompt;
        EXPECT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Unchanged) << shown;
        EXPECT_EQ(ReadFileBytes(path), bytes) << shown;
    }
    // Without a file and without lists, no file is made.
    crv::MemoryProfile profile;
    crv::WatchListStore none;
    none.LoadLists(dir.File("none.wch"), profile);
    RecordingPrompt prompt;
    EXPECT_EQ(none.SaveLists(dir.File("none.wch"), profile, prompt).outcome, Outcome::Unchanged);
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.wch")));
}

TEST(WatchListStoreSave, AListMadeByTypingThatHoldsNothingIsDroppedWithoutAQuestion)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("A", {"AA"})));
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "A");
    crv::WatchListStore store;
    store.LoadLists(path, profile);
    store.m_lists.front()->m_name = "B";
    store.m_lists.push_back(MakeList("", {""})); // typed, then cleared
    store.m_current = store.m_lists.back().get();
    RecordingPrompt prompt;
    EXPECT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Written);
    EXPECT_TRUE(prompt.questions.empty());
    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(path));
    ASSERT_EQ(saved.lists.size(), 1u);
    EXPECT_EQ(saved.lists[0]->m_name, "B");
}

TEST(WatchListStoreSave, AnUnnamedCurrentListIsNamedOrTheSaveIsCancelled)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("A", {"AA"})));
    const std::string before = ReadFileBytes(path);

    for (bool answer : {false, true}) {
        crv::MemoryProfile profile;
        profile.WriteString("Init", "watch", "A");
        crv::WatchListStore store;
        store.LoadLists(path, profile);
        // A symbol typed while no list was shown makes an unnamed list without an entry.
        store.m_lists.push_back(MakeList("", {"NEW"}));
        store.m_current = store.m_lists.back().get();

        RecordingPrompt prompt;
        if (answer)
            prompt.whenNoText = "Mine";
        const crv::WatchListStore::SaveResult result = store.SaveLists(path, profile, prompt);
        const std::vector<RecordingPrompt::Question> asked{
            {"Watch List Name", "Enter name for your watch list:", 128, ""}};
        EXPECT_EQ(prompt.questions, asked);
        if (!answer) {
            EXPECT_EQ(result.outcome, Outcome::NameCancelled);
            EXPECT_EQ(ReadFileBytes(path), before);
            EXPECT_EQ(profile.GetString("Init", "watch"), "A");
            continue;
        }
        EXPECT_EQ(result.outcome, Outcome::Written);
        EXPECT_EQ(profile.GetString("Init", "watch"), "Mine");
        crv::WatchListStore reread;
        reread.LoadLists(path, profile);
        ASSERT_EQ(reread.m_lists.size(), 2u);
        EXPECT_EQ(reread.m_current, reread.m_lists[1].get());
        EXPECT_EQ(reread.m_current->m_name, "Mine");
        EXPECT_EQ(Symbols(*reread.m_current), std::vector<std::string>{"NEW"});
    }
}

TEST(WatchListStoreSave, ANameTheFileCannotHoldIsRefusedAndAskedAgain)
{
    TempDir dir;
    const std::string path = dir.File("list.wch");
    crv::WatchListStore store;
    store.m_lists.push_back(MakeList("", {"IBM"}));
    store.m_current = store.m_lists[0].get();
    crv::MemoryProfile profile;
    RecordingPrompt prompt; // answers in turn; a message is answered OK
    std::string longName;
    for (int i = 0; i < 130; ++i)
        longName += "\xC3\xA9";
    prompt.texts = {"\xCE\xA9mega", longName};
    ASSERT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Written);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].find("\"\xCE\xA9\" cannot be kept in a watch list"), std::string::npos)
        << prompt.shown[0];
    EXPECT_NE(prompt.shown[0].find("Windows-1252"), std::string::npos);
    // The refused answer is proposed again for mending.
    ASSERT_EQ(prompt.questions.size(), 2u);
    EXPECT_EQ(prompt.questions[0].proposal, "");
    EXPECT_EQ(prompt.questions[1].proposal, "\xCE\xA9mega");
    // At most 128 bytes in the file: 128 whole letters, none cut in two.
    const std::string kept = longName.substr(0, 256);
    EXPECT_EQ(store.m_current->m_name, kept);
    EXPECT_EQ(profile.GetString("Init", "watch"), kept);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("\x80" + std::string(128, '\xE9') + U16(1)), std::string::npos);
}

TEST(WatchListStoreSave, DropsEmptySymbolsFromTheCurrentListOnly)
{
    TempDir dir;
    const std::string path =
        WriteLists(dir, ListsOf(MakeList("Other", {"", "X", ""}), MakeList("Shown", {"", "IBM", "", "T"})));
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "Shown");
    crv::WatchListStore store;
    store.LoadLists(path, profile);
    RecordingPrompt prompt;
    ASSERT_EQ(store.SaveLists(path, profile, prompt).outcome, Outcome::Written);
    EXPECT_EQ(Symbols(*store.m_current), (std::vector<std::string>{"IBM", "T"}));

    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(path));
    ASSERT_EQ(saved.lists.size(), 2u);
    EXPECT_EQ(Symbols(*saved.lists[0]), (std::vector<std::string>{"", "X", ""}));
    EXPECT_EQ(Symbols(*saved.lists[1]), (std::vector<std::string>{"IBM", "T"}));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(WatchListStoreSave, KeepsTheListVersionLastReadAndTheSortedOrder)
{
    TempDir dir;
    const std::string path = WriteLists(dir, ListsOf(MakeList("S", {"T", "AAPL", "IBM"})), 5);
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "S");
    crv::WatchListStore store;
    store.LoadLists(path, profile);
    EXPECT_EQ(store.m_listVersion, 5u);
    ASSERT_TRUE(crv::SortWatchList(store.m_current, 0, 0));
    RecordingPrompt prompt;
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
    crv::MemoryProfile profile;
    RecordingPrompt prompt;
    const crv::WatchListStore::SaveResult result = store.SaveLists(path, profile, prompt);
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_TRUE(result.error);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].find(path), std::string::npos) << prompt.shown[0];
    EXPECT_EQ(ReadFileBytes(inside), "kept");
    // No temporary file is left beside it.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u);

    // A folder that does not exist is reported as well.
    RecordingPrompt second;
    EXPECT_EQ(store.SaveLists(dir.File("missing/list.wch"), profile, second).outcome, Outcome::WriteFailed);
    EXPECT_EQ(second.shown.size(), 1u);
}
