#include "WatchTestHelpers.h"
#include "support/TempDir.h"
#include "watch/WatchListFile.h"

#include <gtest/gtest.h>

using namespace watchtest;

namespace {

std::vector<std::string> Names(const crv::WatchListFileContents& contents)
{
    std::vector<std::string> names;
    for (const auto& list : contents.lists)
        names.push_back(list->m_name);
    return names;
}

} // namespace

// Each fixture is a hand-built file whose bytes are given in its comment. All but the
// first hold a complete first list A (one item AA) under a count of two, then a broken
// second list record; "damage at" is the byte where the reader must stop.
TEST(WatchListFileDamage, KeepsTheListsReadCompletelyBeforeTheDamage)
{
    const struct {
        const char* fixture;
        std::vector<std::string> names;
        std::size_t damageAt;
    } cases[] = {
        // Three lists A, B, C; cut 20 bytes before the end: the string "4.00" of item DD
        // has its length byte at 159 and no text.
        {"watch/truncated-third-list.wch", {"A", "B"}, 159},
        // Second list declared as a new class named CStockData.
        {"watch/unknown-class.wch", {"A"}, 66},
        // Second list tagged 0x8003: class CWatchItem where a list is expected.
        {"watch/item-where-list-expected.wch", {"A"}, 66},
        // Second list tagged 0x8009: number 9 was never given out.
        {"watch/dangling-class-tag.wch", {"A"}, 66},
        // Second list tagged 0x0002: a reference to the first list object.
        {"watch/object-reference.wch", {"A"}, 66},
        // Second list tagged 0x0000: the null object.
        {"watch/null-tag.wch", {"A"}, 66},
        // The only list declares class CWatchList with schema 1.
        {"watch/wrong-schema.wch", {}, 2},
        // Second list's name at 72: FF FF FF FF FF FF FF (length 0xFFFFFFFF), then 3 bytes.
        {"watch/huge-string-length.wch", {"A"}, 72},
        // Second list's item count: FF FF FF FF FF FF (0xFFFFFFFF), then one item BB.
        {"watch/huge-item-count.wch", {"A"}, 106},
    };
    for (const auto& c : cases) {
        const std::string bytes = ReadFileBytes(FixturePath(c.fixture));
        ASSERT_FALSE(bytes.empty()) << c.fixture;
        const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
        EXPECT_TRUE(contents.Damaged()) << c.fixture;
        EXPECT_EQ(Names(contents), c.names) << c.fixture << ": " << contents.damage;
        EXPECT_EQ(contents.damageOffset, c.damageAt) << c.fixture << ": " << contents.damage;
        if (!contents.lists.empty()) {
            EXPECT_EQ(Symbols(*contents.lists[0]), std::vector<std::string>{"AA"}) << c.fixture;
        }
    }
}

TEST(WatchListFileDamage, EveryCutKeepsExactlyTheListsThatEndBeforeIt)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("A", {"AA"}));
    lists.push_back(MakeList(std::string(300, 'b'), {"BB", "", "B2"}));
    lists.push_back(MakeList("C", {"CC", "DD"}));
    const std::string bytes = crv::WriteWatchListFile(lists, 1);

    // Where each list record ends: the same lists written under a count of the same size.
    std::vector<std::size_t> ends;
    std::vector<std::unique_ptr<CWatchList>> prefix;
    for (auto& list : lists) {
        auto copy = MakeList(list->m_name, {});
        for (const auto& item : list->m_items)
            copy->m_items.push_back(std::make_unique<CWatchItem>(*item));
        prefix.push_back(std::move(copy));
        ends.push_back(crv::WriteWatchListFile(prefix, 1).size());
    }
    ASSERT_EQ(ends.back(), bytes.size());

    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const crv::WatchListFileContents contents = crv::ReadWatchListFile(std::string_view(bytes).substr(0, cut));
        std::size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= cut)
            ++complete;
        EXPECT_TRUE(contents.Damaged()) << "cut at " << cut;
        ASSERT_EQ(contents.lists.size(), complete) << "cut at " << cut;
        for (std::size_t i = 0; i < complete; ++i)
            EXPECT_EQ(Symbols(*contents.lists[i]), Symbols(*lists[i])) << "cut at " << cut;
    }
}

TEST(WatchListFileDamage, NoSingleByteChangeBreaksTheReader)
{
    // Every byte of a sound file replaced by values that are lengths, tags or counts:
    // the reader must stop cleanly (sanitizer builds watch the memory) and never
    // return more lists than the count it read or a list it did not finish.
    const std::string sound = ReadFileBytes(FixturePath("watch/three-lists.wch"));
    ASSERT_FALSE(sound.empty());
    const unsigned char values[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFE, 0xFF};
    for (std::size_t at = 0; at < sound.size(); ++at) {
        for (unsigned char value : values) {
            std::string bytes = sound;
            bytes[at] = static_cast<char>(value);
            const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
            const std::size_t count =
                static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
            if (count != 0xFFFF) {
                EXPECT_LE(contents.lists.size(), count) << at;
            }
            if (contents.Damaged()) {
                EXPECT_LE(contents.damageOffset, bytes.size()) << at;
            }
        }
    }
}
