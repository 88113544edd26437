#include "FileFaultCases.h"
#include "settings/MemoryProfile.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "watch/WatchListFile.h"
#include "watch/WatchListStore.h"

#include <gtest/gtest.h>

namespace {

using Outcome = crv::WatchListStore::SaveOutcome;

// The caller owns the list, which owns its items in the order of the symbols.
std::unique_ptr<CWatchList> List(const std::string& name, const std::vector<std::string>& symbols)
{
    auto list = std::make_unique<CWatchList>();
    list->m_name = name;
    for (const std::string& symbol : symbols) {
        auto item = std::make_unique<CWatchItem>();
        item->m_symbol = symbol;
        list->m_items.push_back(std::move(item));
    }
    return list;
}

class WatchListSaveFault : public ::testing::TestWithParam<WriteFault> {};

// Closing the program writes list.wch once; when that fails the user hears of it once,
// the old file stays and nothing says the lists were stored.
TEST_P(WatchListSaveFault, KeepsTheOldFileAndTellsTheUserOnce)
{
    TempDir dir;
    const std::string path = dir.File("list.wch");
    {
        crv::WatchListStore old;
        old.m_lists.push_back(List("Old", {"IBM"}));
        old.m_current = old.m_lists[0].get();
        crv::MemoryProfile profile;
        RecordingPrompt prompt;
        ASSERT_EQ(old.SaveLists(path, profile, prompt).outcome, Outcome::Written);
    }
    const std::string oldBytes = ReadFileBytes(path);

    crv::WatchListStore store;
    store.m_lists.push_back(List("Tech", {"MSFT", "ORCL"}));
    store.m_lists.push_back(List("Banks", {"C"}));
    store.m_current = store.m_lists[0].get();
    crv::MemoryProfile profile;
    RecordingPrompt prompt;

    WriteFaultSetup fault(GetParam(), path);
    if (!fault.SkipReason().empty())
        GTEST_SKIP() << fault.SkipReason();
    const crv::WatchListStore::SaveResult result = store.SaveLists(path, profile, prompt);

    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_TRUE(result.error);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].find(path), std::string::npos) << prompt.shown[0];
    EXPECT_TRUE(fault.TargetUnchanged());
    EXPECT_TRUE(LeftoverTemporaries(dir.Path()).empty());

    // The lists are still whole in memory: a later save stores them.
    fault.Lift();
    if (GetParam() == WriteFault::TargetIsFolder)
        return;
    EXPECT_EQ(ReadFileBytes(path), oldBytes);
    RecordingPrompt later;
    EXPECT_EQ(store.SaveLists(path, profile, later).outcome, Outcome::Written);
    EXPECT_TRUE(later.shown.empty());
    const crv::WatchListFileContents saved = crv::ReadWatchListFile(ReadFileBytes(path));
    ASSERT_EQ(saved.lists.size(), 2u);
    EXPECT_EQ(saved.lists[0]->m_items.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, WatchListSaveFault, ::testing::ValuesIn(AllWriteFaults()),
                         [](const auto& info) { return std::string(WriteFaultName(info.param)); });

} // namespace
