#include "WatchTestHelpers.h"
#include "support/TempDir.h"
#include "watch/PriceAlert.h"
#include "watch/WatchListFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace watchtest;

namespace {

// A reader of the list file's layout that knows nothing of alerts, written apart from
// the program's own: what any reader of the format gets from a file.
struct PlainList {
    std::string name;
    std::vector<std::vector<std::string>> items; // eighteen fields in record order
};

class PlainReader {
public:
    explicit PlainReader(const std::string& bytes) : m_bytes(bytes) {}

    std::vector<PlainList> Lists()
    {
        std::vector<PlainList> lists(Count());
        for (PlainList& list : lists) {
            Tag();
            EXPECT_EQ(U32(), 1u);
            list.name = String();
            list.items.resize(Count());
            for (auto& item : list.items) {
                Tag();
                const std::uint32_t version = U32();
                for (int i = 0; i < (version == 2 ? 18 : 14); ++i)
                    item.push_back(String());
            }
        }
        EXPECT_EQ(m_at, m_bytes.size()) << "nothing follows the last list";
        return lists;
    }

private:
    unsigned Byte() { return m_at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at++]) : 0; }
    std::uint32_t U16()
    {
        const unsigned low = Byte();
        return low | (Byte() << 8);
    }
    std::uint32_t U32()
    {
        const std::uint32_t low = U16();
        return low | (U16() << 16);
    }
    std::uint32_t Count() { return U16(); } // the files here are small
    std::string String()
    {
        const unsigned length = Byte(); // and so are their strings
        std::string text = m_bytes.substr(m_at, length);
        m_at += length;
        return text;
    }
    void Tag()
    {
        if (U16() == 0xFFFF) {
            U16();
            m_at += U16();
        }
    }

    std::string m_bytes;
    std::size_t m_at = 0;
};

std::vector<std::unique_ptr<CWatchList>> ListsWithAlerts()
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("Tech", {"MSFT", "IBM"}));
    CWatchItem& msft = *lists[0]->m_items[0];
    msft.m_last = "25.10";
    msft.m_alert.above = crv::AlertLevel{30, false};
    msft.m_alert.below = crv::AlertLevel{20.5, true};
    lists[0]->m_items[1]->m_pe = "15.2"; // a P/E some source filled: no alert, kept
    return lists;
}

} // namespace

TEST(WatchAlertFile, AlertsAreTheTextOfTheFourteenthFieldInTheSameLayout)
{
    const std::string bytes = crv::WriteWatchListFile(ListsWithAlerts(), 1);
    const std::string msft = Short("MSFT") + Short("25.10") + std::string(11, '\0') +
                             Short("crv-alert above=30 below=20.5:spent") + std::string(4, '\0');
    const std::string ibm = Short("IBM") + std::string(12, '\0') + Short("15.2") + std::string(4, '\0');
    EXPECT_EQ(bytes, U16(1) + NewClass("CWatchList") + U32(1) + Short("Tech") + U16(2) + NewClass("CWatchItem") +
                         U32(2) + msft + U16(0x8003) + U32(2) + ibm);

    // A reader of the plain layout reads every field as written, the alert as a text.
    const std::vector<PlainList> plain = PlainReader(bytes).Lists();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].name, "Tech");
    ASSERT_EQ(plain[0].items.size(), 2u);
    EXPECT_EQ(plain[0].items[0][0], "MSFT");
    EXPECT_EQ(plain[0].items[0][1], "25.10");
    EXPECT_EQ(plain[0].items[0][13], "crv-alert above=30 below=20.5:spent");
    EXPECT_EQ(plain[0].items[1][13], "15.2");

    // The program reads the alert back out of the field, and writes the same bytes again.
    const crv::WatchListFileContents read = crv::ReadWatchListFile(bytes);
    ASSERT_FALSE(read.Damaged()) << read.damage;
    const CWatchItem& item = *read.lists[0]->m_items[0];
    EXPECT_EQ(item.m_pe, "");
    EXPECT_TRUE(item.m_alert.SameLevels(ListsWithAlerts()[0]->m_items[0]->m_alert));
    EXPECT_EQ(read.lists[0]->m_items[1]->m_pe, "15.2");
    EXPECT_TRUE(read.lists[0]->m_items[1]->m_alert.Empty());
    EXPECT_EQ(crv::WriteWatchListFile(read.lists, 1), bytes);
}

TEST(WatchAlertFile, EveryFileWithoutAlertsReadsAndWritesBackByteForByte)
{
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("watch"))) {
        const std::string bytes = ReadFileBytes(entry.path().string());
        const crv::WatchListFileContents read = crv::ReadWatchListFile(bytes);
        if (read.Damaged() || entry.path().filename() == "version1-item.wch")
            continue; // damaged files keep only what was sound; version 1 items are rewritten as 2
        EXPECT_EQ(crv::WriteWatchListFile(read.lists, read.lastListVersion.value_or(1)), bytes) << entry.path();
    }
}
