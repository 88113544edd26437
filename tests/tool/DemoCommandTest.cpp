#include "QuoteServerProcess.h"

#include "pricehistory/StockData.h"
#include "settings/MemoryProfile.h"
#include "support/TempDir.h"
#include "tool/DemoCommand.h"
#include "watch/WatchListFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// A missing file reaches the parser as an empty string, because ReadFileBytes reports no error.
std::vector<std::unique_ptr<CWatchList>> ListsOf(const std::string& path)
{
    return crv::ReadWatchListFile(ReadFileBytes(path)).lists;
}

// The messages of a run, for the failure output.
struct Messages {
    // A file from tmpfile is deleted when it is closed, so the destructor leaves nothing behind.
    Messages() : file(std::tmpfile()) {}
    ~Messages() { std::fclose(file); }
    std::string Text() const
    {
        // Reading starts at the beginning and goes on to the end of the file. After that the next
        // run may write again and its messages are appended, so one object can serve two runs.
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text += static_cast<char>(c);
        return text;
    }
    std::FILE* file;
};

TEST(DemoCommand, FillsANewFolderWithChartsAndAListWithQuotes)
{
    QuoteServerProcess server;
    ASSERT_TRUE(server.Running());
    TempDir folder;
    crv::MemoryProfile profile;
    Messages messages;

    ASSERT_EQ(RunDemo(folder.Path().string(), crv::QuoteService(server.BaseUrl()), profile, messages.file), 0)
        << messages.Text();

    for (const char* symbol : {"IBM", "MSFT", "^SPX"}) {
        const CStockData chart(folder.File(std::string(symbol) + ".stk"));
        EXPECT_EQ(chart.m_symbol, symbol);
        // Two years of trading days, with volume (the compare symbol's too).
        EXPECT_GT(chart.m_records.size(), 480u) << symbol;
        EXPECT_TRUE(chart.m_hasVolumeData) << symbol;
    }

    const auto lists = ListsOf(folder.File("list.wch"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->m_name, "Technology");
    const std::vector<std::string> expected{"IBM", "MSFT", "AAPL", "ORCL", "INTC"};
    ASSERT_EQ(lists[0]->m_items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CWatchItem& item = *lists[0]->m_items[i];
        EXPECT_EQ(item.m_symbol, expected[i]);
        EXPECT_FALSE(item.m_last.empty()) << item.m_symbol;
        EXPECT_FALSE(item.m_change.empty()) << item.m_symbol;
        EXPECT_FALSE(item.m_volume.empty()) << item.m_symbol;
    }
    // The watch window shows the list at the next start.
    EXPECT_EQ(profile.GetString("Init", "watch"), "Technology");
}

TEST(DemoCommand, KeepsTheUsersListsAndTheListShown)
{
    QuoteServerProcess server;
    TempDir folder;
    crv::MemoryProfile profile;
    profile.WriteString("Init", "watch", "Mine");
    Messages messages;

    // A folder without lists gets the demo list, but the user's choice of list stays.
    ASSERT_EQ(RunDemo(folder.Path().string(), crv::QuoteService(server.BaseUrl()), profile, messages.file), 0)
        << messages.Text();
    EXPECT_EQ(ListsOf(folder.File("list.wch")).size(), 1u);
    EXPECT_EQ(profile.GetString("Init", "watch"), "Mine");

    // A folder whose list.wch holds lists keeps it byte for byte.
    TempDir own;
    std::vector<std::unique_ptr<CWatchList>> mine;
    mine.push_back(std::make_unique<CWatchList>());
    mine.back()->m_name = "Mine";
    const std::string bytes = crv::WriteWatchListFile(mine, CWatchList::kDefaultVersion);
    own.Write("list.wch", bytes);
    crv::MemoryProfile fresh;
    ASSERT_EQ(RunDemo(own.Path().string(), crv::QuoteService(server.BaseUrl()), fresh, messages.file), 0)
        << messages.Text();
    EXPECT_EQ(ReadFileBytes(own.File("list.wch")), bytes);
    EXPECT_FALSE(fresh.Contains("Init", "watch"));
    EXPECT_TRUE(std::filesystem::exists(own.File("MSFT.stk")));
}

TEST(DemoCommand, AServiceThatCannotBeReachedFailsTheRun)
{
    TempDir folder;
    crv::MemoryProfile profile;
    Messages messages;
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(UnusedPort());

    EXPECT_EQ(RunDemo(folder.Path().string(), crv::QuoteService(nowhere), profile, messages.file), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("IBM.stk")));
    EXPECT_NE(messages.Text().find("without quotes"), std::string::npos) << messages.Text();
}

} // namespace
