#include "watch/WatchListFile.h"
#include "WatchTestHelpers.h"
#include "support/TempDir.h"
#include "watch/ArchiveReader.h"
#include "watch/ArchiveWriter.h"

#include <gtest/gtest.h>

using namespace watchtest;

namespace {

// A braced list would have to copy its elements, which unique_ptr forbids, so the pointer is moved
// into a vector that is returned whole.
std::vector<std::unique_ptr<CWatchList>> OneList(std::unique_ptr<CWatchList> list)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(std::move(list));
    return lists;
}

} // namespace

TEST(WatchListFile, TheTechExampleIsSeventyOneBytesAndReadsBackByteIdentical)
{
    // 01 00 | FF FF 00 00 0A 00 "CWatchList" | 01 00 00 00 | 04 "Tech" | 01 00 |
    // FF FF 00 00 0A 00 "CWatchItem" | 02 00 00 00 | 04 "MSFT" | seventeen 00.
    const std::string expected = U16(1) + NewClass("CWatchList") + U32(1) + Short("Tech") + U16(1) +
                                 NewClass("CWatchItem") + U32(2) + Short("MSFT") + std::string(17, '\0');
    // The sum is 2 + 16 + 4 + 5 + 2 = 29 bytes up to the item count and 16 + 4 + 5 + 17 = 42 for
    // the item. The seventeen zeros are the one-byte lengths of the empty strings that follow the
    // symbol.
    ASSERT_EQ(expected.size(), 71u);
    // Fixture, writer and reader are held against the same hand-made string, so a mistake that
    // writer and reader have in common still shows.
    EXPECT_EQ(ReadFileBytes(FixturePath("watch/tech.wch")), expected);

    EXPECT_EQ(crv::WriteWatchListFile(OneList(MakeList("Tech", {"MSFT"})), 1), expected);

    const crv::WatchListFileContents contents = crv::ReadWatchListFile(expected);
    EXPECT_FALSE(contents.Damaged()) << contents.damage;
    // ASSERT ends the test here, because the lines below index the first list and would run past
    // an empty vector.
    ASSERT_EQ(contents.lists.size(), 1u);
    const CWatchList& tech = *contents.lists[0];
    EXPECT_EQ(tech.m_name, "Tech");
    ASSERT_EQ(tech.m_items.size(), 1u);
    EXPECT_EQ(tech.m_items[0]->m_symbol, "MSFT");
    for (int i = 1; i < CWatchItem::kFieldCount; ++i)
        EXPECT_EQ(tech.m_items[0]->Field(i), "") << "field " << i;
    EXPECT_EQ(contents.lastListVersion, 1u);
    EXPECT_EQ(crv::WriteWatchListFile(contents.lists, *contents.lastListVersion), expected);
}

TEST(WatchListFile, AVersionOneItemHasFourteenFieldsAndIsRewrittenAsVersionTwo)
{
    // List "Old" with an item of version 1: IBM, 80.10, -0.20 and eleven empty strings.
    const std::string bytes = ReadFileBytes(FixturePath("watch/version1-item.wch"));
    const std::string itemStart = NewClass("CWatchItem");
    // The version stands directly behind the class declaration. The search finds the first
    // declaration, which belongs to the file's single item.
    const std::size_t versionAt = bytes.find(itemStart) + itemStart.size();
    ASSERT_EQ(bytes.substr(versionAt, 4), U32(1));
    // Four bytes of version, then "IBM", "80.10" and "-0.20" with a length byte each, then eleven
    // zero lengths: fourteen strings. A wrong fixture is caught here before it can look like a
    // reader error.
    ASSERT_EQ(bytes.size(), versionAt + 4 + 1 + 3 + 1 + 5 + 1 + 5 + 11);

    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
    EXPECT_FALSE(contents.Damaged()) << contents.damage;
    ASSERT_EQ(contents.lists.size(), 1u);
    ASSERT_EQ(contents.lists[0]->m_items.size(), 1u);
    const CWatchItem& item = *contents.lists[0]->m_items[0];
    EXPECT_EQ(item.m_symbol, "IBM");
    EXPECT_EQ(item.m_last, "80.10");
    EXPECT_EQ(item.m_change, "-0.20");
    EXPECT_EQ(item.m_date, "");
    EXPECT_EQ(item.m_percent, "");
    EXPECT_EQ(item.m_bid, "");
    EXPECT_EQ(item.m_ask, "");

    // Written again: version 2 and four empty strings (percent, bid, ask, date) appended.
    std::string expected = bytes;
    // Patching in place works because both version numbers take four bytes and the first fourteen
    // strings keep their places in version 2.
    expected.replace(versionAt, 4, U32(2));
    expected += std::string(4, '\0');
    EXPECT_EQ(crv::WriteWatchListFile(contents.lists, 1), expected);
}

TEST(WatchListFile, VersionTwoStoresPercentBidAskBeforeTheDate)
{
    auto list = MakeList("All", {"SYM"});
    CWatchItem& item = *list->m_items[0];
    // Distinct texts make a swapped pair visible. The text counts from 1 and the index from 0, so
    // Field(14), the date, holds "f15". The symbol set by MakeList is left as it is.
    for (int i = 1; i < CWatchItem::kFieldCount; ++i)
        item.Field(i) = "f" + std::to_string(i + 1);
    // The list moves into a temporary vector that dies at the end of this statement, so the
    // reference item must not be used below.
    const std::string bytes = crv::WriteWatchListFile(OneList(std::move(list)), 1);

    // The record ends with fields 16, 17, 18 and then 15.
    const std::string tail = Short("f16") + Short("f17") + Short("f18") + Short("f15");
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
    ASSERT_EQ(contents.lists.size(), 1u);
    const CWatchItem& back = *contents.lists[0]->m_items[0];
    EXPECT_EQ(back.m_symbol, "SYM");
    // Reading back by index shows that the reader undoes the changed order: "f15" comes last in
    // the file yet returns to Field(14).
    for (int i = 1; i < CWatchItem::kFieldCount; ++i)
        EXPECT_EQ(back.Field(i), "f" + std::to_string(i + 1));
}

TEST(WatchListFile, StringLengthsUseTheirThreePrefixForms)
{
    // The lengths sit on both sides of each switch. 254 is the last one-byte length, since FF
    // announces 16 bits; 0xFFFD is the last 16-bit length, and 0xFFFE already takes 32 bits. 300
    // is 0x012C, stored low byte first as 2C 01.
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string(1, '\0')},
        {254, "\xFE"},
        {255, "\xFF" + U16(255)},
        {300, "\xFF\x2C\x01"},
        {0xFFFD, "\xFF" + U16(0xFFFD)},
        {0xFFFE, "\xFF" + U16(0xFFFF) + U32(0xFFFE)},
        {70000, "\xFF" + U16(0xFFFF) + U32(70000)},
    };
    for (const auto& c : cases) {
        const std::string name(c.length, 'n');
        const std::string bytes = crv::WriteWatchListFile(OneList(MakeList(name, {})), 1);
        const std::string head = U16(1) + NewClass("CWatchList") + U32(1);
        // A list without items ends with a zero count right after its name, so the whole file can
        // be compared and not just the prefix.
        EXPECT_EQ(bytes, head + c.prefix + name + U16(0)) << c.length;
        const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
        ASSERT_EQ(contents.lists.size(), 1u) << c.length;
        EXPECT_EQ(contents.lists[0]->m_name, name) << c.length;
    }
}

TEST(WatchListFile, ReaderAcceptsLongPrefixesForShortStrings)
{
    // Another writer may use a longer prefix than needed; the length decides.
    const std::string strings[] = {"\xFF" + U16(3) + "abc", "\xFF" + U16(0xFFFF) + U32(3) + "abc",
                                   "\x03"
                                   "abc"};
    for (const std::string& text : strings) {
        crv::ArchiveReader reader(text);
        std::string value;
        EXPECT_TRUE(reader.ReadString(value));
        EXPECT_EQ(value, "abc");
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(WatchListFile, LargeCountsUseTheLongForm)
{
    // 0xFFFF lists: the top-level count is FF FF followed by 32 bits.
    std::vector<std::unique_ptr<CWatchList>> many;
    // 65,535 is the smallest count that needs the long form: it would fit in 16 bits, but FF FF is
    // the mark that 32 bits follow.
    for (int i = 0; i < 0xFFFF; ++i)
        many.push_back(MakeList("", {}));
    const std::string manyBytes = crv::WriteWatchListFile(many, 1);
    EXPECT_EQ(manyBytes.substr(0, 6), U16(0xFFFF) + U32(0xFFFF));
    EXPECT_EQ(crv::ReadWatchListFile(manyBytes).lists.size(), 0xFFFFu);

    // 70,000 items in one list: the item count takes the long form too.
    auto big = std::make_unique<CWatchList>();
    big->m_name = "Big";
    for (int i = 0; i < 70000; ++i) {
        big->m_items.push_back(std::make_unique<CWatchItem>());
        big->m_items.back()->m_symbol = std::to_string(i);
    }
    const std::string bigBytes = crv::WriteWatchListFile(OneList(std::move(big)), 1);
    const std::string head = U16(1) + NewClass("CWatchList") + U32(1) + Short("Big");
    // The item count follows the list name directly, so the length of the head is its offset.
    EXPECT_EQ(bigBytes.substr(head.size(), 6), U16(0xFFFF) + U32(70000));
    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bigBytes);
    EXPECT_FALSE(contents.Damaged()) << contents.damage;
    ASSERT_EQ(contents.lists.size(), 1u);
    ASSERT_EQ(contents.lists[0]->m_items.size(), 70000u);
    // The last symbol equals its index, which shows that no item was lost or shifted on the way.
    EXPECT_EQ(contents.lists[0]->m_items[69999]->m_symbol, "69999");
}

TEST(WatchListFile, ClassNumbersFromThe7FFFthOnAreWrittenInTheBigForm)
{
    // 32,768 empty lists take the numbers 2 to 32769 (class CWatchList is 1); list X is
    // 32770, class CWatchItem 32771 (0x8003), item A 32772, list Y 32773. Item B's class
    // tag must then be 7F FF followed by 0x80000000 + 0x8003.
    std::vector<std::unique_ptr<CWatchList>> lists;
    for (int i = 0; i < 32768; ++i)
        lists.push_back(MakeList("", {}));
    // X is the first list with an item, so CWatchItem is declared only after 32,770 numbers are
    // taken. A short class tag is 0x8000 plus the number, which leaves 15 bits, too few for 32771.
    lists.push_back(MakeList("X", {"A"}));
    lists.push_back(MakeList("Y", {"B"}));
    const std::string bytes = crv::WriteWatchListFile(lists, 1);

    const std::string itemB = U16(0x7FFF) + U32(0x80008003u) + U32(2) + Short("B") + std::string(17, '\0');
    ASSERT_GT(bytes.size(), itemB.size());
    // Item B is the last record of the file, so its bytes are found by counting back from the end,
    // and those of list Y by counting back further.
    EXPECT_EQ(bytes.substr(bytes.size() - itemB.size()), itemB);
    // List Y still refers to class CWatchList by the short form.
    const std::string listY = U16(0x8001) + U32(1) + Short("Y") + U16(1);
    EXPECT_EQ(bytes.substr(bytes.size() - itemB.size() - listY.size(), listY.size()), listY);

    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
    EXPECT_FALSE(contents.Damaged()) << contents.damage;
    ASSERT_EQ(contents.lists.size(), 32770u);
    EXPECT_EQ(Symbols(*contents.lists[32768]), std::vector<std::string>{"A"});
    EXPECT_EQ(Symbols(*contents.lists[32769]), std::vector<std::string>{"B"});
    // Writing the lists again has to hand out the same numbers, as these follow from the order of
    // the records alone.
    EXPECT_EQ(crv::WriteWatchListFile(contents.lists, 1), bytes);
}

TEST(WatchListFile, TheListVersionWrittenIsTheOneGiven)
{
    const std::string bytes = crv::WriteWatchListFile(OneList(MakeList("V", {})), 7);
    // No item is written, so CWatchItem is not declared at all.
    EXPECT_EQ(bytes, U16(1) + NewClass("CWatchList") + U32(7) + Short("V") + U16(0));
    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
    EXPECT_EQ(contents.lastListVersion, 7u);

    // A zero count is a complete file of two bytes. Without a list record there is no version to
    // report, which is why lastListVersion is optional.
    const crv::WatchListFileContents none = crv::ReadWatchListFile(U16(0));
    EXPECT_FALSE(none.Damaged());
    EXPECT_TRUE(none.lists.empty());
    EXPECT_FALSE(none.lastListVersion.has_value());
}

// CWatchList takes number 1, list A 2, CWatchItem 3 and item AA 4. Classes and objects share one
// sequence, so the item tag is 0x8003 and not 0x8002.
TEST(WatchListFile, ThreeListsWithClassReferencesReadInOrder)
{
    // Lists A (AA), B (BB) and C (CC, DD); after the first list every class tag is a
    // reference: lists 0x8001, items 0x8003.
    const std::string bytes = ReadFileBytes(FixturePath("watch/three-lists.wch"));
    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
    EXPECT_FALSE(contents.Damaged()) << contents.damage;
    ASSERT_EQ(contents.lists.size(), 3u);
    EXPECT_EQ(contents.lists[0]->m_name, "A");
    EXPECT_EQ(contents.lists[1]->m_name, "B");
    EXPECT_EQ(contents.lists[2]->m_name, "C");
    EXPECT_EQ(Symbols(*contents.lists[2]), (std::vector<std::string>{"CC", "DD"}));
    EXPECT_EQ(contents.lists[2]->m_items[1]->m_last, "4.00");
    EXPECT_EQ(crv::WriteWatchListFile(contents.lists, 1), bytes);
}

TEST(WatchListFile, TextsAreWindows1252InTheFileAndUtf8InMemory)
{
    // List "Café Société" holding "€URO" whose last price is "1½" and date "Jan–Feb".
    auto list = MakeList("Caf\xC3\xA9 Soci\xC3\xA9t\xC3\xA9", {"\xE2\x82\xACURO"});
    list->m_items[0]->m_last = "1\xC2\xBD";
    // The literal is split because F is a hex digit and would otherwise become part of the escape
    // \x93.
    list->m_items[0]->m_date = "Jan\xE2\x80\x93"
                               "Feb";
    // Symbol and last price come first, fifteen empty strings follow and the date closes the
    // record: eighteen strings in version 2. The euro sign shrinks from three bytes to 80, and the
    // dash to 96.
    const std::string expected = U16(1) + NewClass("CWatchList") + U32(1) + Short("Caf\xE9 Soci\xE9t\xE9") + U16(1) +
                                 NewClass("CWatchItem") + U32(2) + Short("\x80URO") + Short("1\xBD") +
                                 std::string(15, '\0') +
                                 Short("Jan\x96"
                                       "Feb");
    const std::string bytes = crv::WriteWatchListFile(OneList(std::move(list)), 1);
    EXPECT_EQ(bytes, expected);

    const crv::WatchListFileContents contents = crv::ReadWatchListFile(expected);
    ASSERT_EQ(contents.lists.size(), 1u);
    EXPECT_EQ(contents.lists[0]->m_name, "Caf\xC3\xA9 Soci\xC3\xA9t\xC3\xA9");
    const CWatchItem& item = *contents.lists[0]->m_items.at(0);
    EXPECT_EQ(item.m_symbol, "\xE2\x82\xACURO");
    EXPECT_EQ(item.m_last, "1\xC2\xBD");
    EXPECT_EQ(item.m_date, "Jan\xE2\x80\x93"
                           "Feb");
    EXPECT_EQ(crv::WriteWatchListFile(contents.lists, 1), expected);
}

// In memory the name has 400 bytes, which would give the prefix FF 90 01. The conversion must
// therefore come before the length is taken: 200 is C8 and fits in one byte.
TEST(WatchListFile, LengthsCountTheBytesOfTheCodePage)
{
    // 200 accented letters are 200 bytes in the file: a one-byte prefix, not FF 90 01.
    std::string name;
    for (int i = 0; i < 200; ++i)
        name += "\xC3\xA9";
    const std::string bytes = crv::WriteWatchListFile(OneList(MakeList(name, {})), 1);
    EXPECT_EQ(bytes, U16(1) + NewClass("CWatchList") + U32(1) + "\xC8" + std::string(200, '\xE9') + U16(0));
    const crv::WatchListFileContents contents = crv::ReadWatchListFile(bytes);
    ASSERT_EQ(contents.lists.size(), 1u);
    EXPECT_EQ(contents.lists[0]->m_name, name);
}
