#include "watch/WatchWindowModel.h"
#include "settings/MemoryProfile.h"
#include "support/TempDir.h"
#include "watch/WatchGridLayout.h"

#include <gtest/gtest.h>

#include <ctime>
#include <utime.h>

namespace {

// A quote file as the download writes it: an empty first line, then one quote line per symbol.
const char kQuotes[] = "\r\n"
                       "\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900\r\n"
                       "\"MSFT\",25.10,+0.10,,,,,,,,,,,,4:00pm,+0.40%,25.09,25.11";

std::vector<std::string> Symbols(const CWatchList& list)
{
    std::vector<std::string> symbols;
    for (const auto& item : list.m_items)
        symbols.push_back(item->m_symbol);
    return symbols;
}

// The quote texts are derived from the symbol, such as "B-last" for B, so a test can tell a field
// left alone from one that a quote has filled or emptied. An item with an empty symbol still gets
// "-last".
std::unique_ptr<CWatchList> MakeList(const std::string& name, const std::vector<std::string>& symbols)
{
    auto list = std::make_unique<CWatchList>();
    list->m_name = name;
    for (const std::string& symbol : symbols) {
        auto item = std::make_unique<CWatchItem>();
        item->m_symbol = symbol;
        item->m_last = symbol + "-last";
        item->m_change = symbol + "-change";
        item->m_volume = symbol + "-volume";
        list->m_items.push_back(std::move(item));
    }
    return list;
}

class WatchWindowModelTest : public ::testing::Test {
protected:
    WatchWindowModelTest() : model(profile, dir.Write("quotes.csv", kQuotes)) {}

    // Gives the model lists as loading would: chooser entries after "New", the shown one current.
    void GiveLists(std::vector<std::unique_ptr<CWatchList>> lists, int current)
    {
        crv::WatchListStore& store = model.Store();
        for (auto& list : lists) {
            store.m_comboEntries.push_back(list->m_name);
            // The index is that of the entry just added: with only "New" there before, the first
            // list gets 1.
            list->m_comboIndex = static_cast<int>(store.m_comboEntries.size()) - 1;
            store.m_lists.push_back(std::move(list));
        }
        // The store keeps ownership and m_current only borrows the pointer, so it must be set
        // again whenever the lists are cleared.
        store.m_current = current < 0 ? nullptr : store.m_lists[static_cast<std::size_t>(current)].get();
    }

    TempDir dir;
    crv::MemoryProfile profile;
    crv::WatchWindowModel model;
};

// One call of CommitSymbol and the state expected after it. Rows count from 1 as in the grid,
// while changedIndex counts from 0, so row 2 goes with index 1.
struct CommitCase {
    const char* name;
    std::vector<std::string> before; // empty with noList: no current list
    bool noList;
    int row;
    std::string text;
    // Expected result of CommitSymbol: true when the grid has to be filled again.
    bool refill;
    std::vector<std::string> after;
    int changedIndex; // item whose last and change are checked, -1 for none
    std::string last;
    std::string change;
};

const CommitCase kCommitCases[] = {
    {"first symbol without a list, quoted", {}, true, 1, "IBM", true, {"IBM"}, 0, "80.10", "-0.20"},
    {"first symbol without a list, unknown", {}, true, 1, "ZZZ", true, {"ZZZ"}, 0, "", ""},
    {"row 10 of three items appends",
     {"A", "B", "C"},
     false,
     10,
     "IBM",
     true,
     {"A", "B", "C", "IBM"},
     3,
     "80.10",
     "-0.20"},
    // Found or not, the grid is refilled: the item shows in its own row 4, not in row 10.
    {"row 10 unknown symbol appends and refills",
     {"A", "B", "C"},
     false,
     10,
     "ZZZ",
     true,
     {"A", "B", "C", "ZZZ"},
     3,
     "",
     ""},
    {"empty text below the list changes nothing", {"A", "B", "C"}, false, 5, "", false, {"A", "B", "C"}, -1, "", ""},
    {"clearing a row deletes its item", {"A", "B", "C"}, false, 2, "", true, {"A", "C"}, -1, "", ""},
    {"same symbol changes nothing", {"A", "B", "C"}, false, 2, "B", false, {"A", "B", "C"}, 1, "B-last", "B-change"},
    {"new symbol takes last and change",
     {"A", "B", "C"},
     false,
     2,
     "MSFT",
     true,
     {"A", "MSFT", "C"},
     1,
     "25.10",
     "+0.10"},
    {"unknown new symbol empties last and change",
     {"A", "B", "C"},
     false,
     3,
     "ZZZ",
     true,
     {"A", "B", "ZZZ"},
     2,
     "",
     ""},
    {"comparison is exact", {"A", "B", "C"}, false, 1, "a", true, {"a", "B", "C"}, 0, "", ""},
    {"an item without a symbol left empty stays",
     {"A", "", "C"},
     false,
     2,
     "",
     false,
     {"A", "", "C"},
     1,
     "-last",
     "-change"},
};

TEST_F(WatchWindowModelTest, CommitOfATypedSymbol)
{
    for (const CommitCase& c : kCommitCases) {
        SCOPED_TRACE(c.name);
        model.Store().m_lists.clear();
        model.Store().m_comboEntries.assign(1, "New");
        if (c.noList)
            model.Store().m_current = nullptr;
        else {
            std::vector<std::unique_ptr<CWatchList>> lists;
            lists.push_back(MakeList("Tech", c.before));
            GiveLists(std::move(lists), 0);
        }

        EXPECT_EQ(model.CommitSymbol(c.row, c.text), c.refill);
        ASSERT_NE(model.Current(), nullptr);
        EXPECT_EQ(Symbols(*model.Current()), c.after);
        if (c.changedIndex >= 0) {
            const CWatchItem& item = *model.Current()->m_items[static_cast<std::size_t>(c.changedIndex)];
            EXPECT_EQ(item.m_last, c.last);
            EXPECT_EQ(item.m_change, c.change);
        }
        if (c.noList) {
            // A list made by typing has no chooser entry and is not remembered.
            EXPECT_EQ(model.Current()->m_comboIndex, 0);
            EXPECT_EQ(model.Current()->m_name, "");
            EXPECT_EQ(model.ComboEntries().size(), 1u);
            EXPECT_EQ(profile.GetString("Init", "watch", "<none>"), "<none>");
        }
    }
}

TEST_F(WatchWindowModelTest, NothingTypedWithoutAListMakesNoList)
{
    // The empty text has to be turned away before a list is made, since a symbol typed into the
    // same row without a list creates an unnamed one.
    EXPECT_FALSE(model.CommitSymbol(1, ""));
    EXPECT_EQ(model.Current(), nullptr);
    EXPECT_TRUE(model.Store().m_lists.empty());
}

TEST_F(WatchWindowModelTest, QuoteTextsAreTakenFromTheQuoteFilesCodePage)
{
    // A quote file with Windows-1252 bytes in its texts: the items keep them as UTF-8.
    dir.Write("quotes.csv", "\r\n\"IBM\",80.10,\xB1"
                            "0.20,,,,,,,,,,,,16:00\xA0h");
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("Tech", {"IBM"}));
    GiveLists(std::move(lists), 0);
    // The quote file was rewritten after the model was built, and the new content must count, so
    // quotes read at construction would not do.
    model.UpdateQuotes();
    // The single byte B1 becomes the two bytes C2 B1. The literal is split because a hex escape
    // takes in all hex digits that follow it, so the 0 of "0.20" would otherwise become part of
    // the escape.
    EXPECT_EQ(model.Current()->m_items[0]->m_change, "\xC2\xB1"
                                                     "0.20");
    EXPECT_EQ(model.Current()->m_items[0]->m_date, "16:00\xC2\xA0h");
    // Row 2 is past the only item, so IBM is appended a second time: a list may hold the same
    // symbol twice. This also checks the conversion on the path of a typed symbol.
    ASSERT_TRUE(model.CommitSymbol(2, "IBM"));
    EXPECT_EQ(model.Current()->m_items[1]->m_change, "\xC2\xB1"
                                                     "0.20");
}

TEST_F(WatchWindowModelTest, ChangedSymbolKeepsItsOtherFieldsUntilTheNextUpdate)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("Tech", {"A"}));
    GiveLists(std::move(lists), 0);
    ASSERT_TRUE(model.CommitSymbol(1, "IBM"));
    // The quote file has 900 as IBM's volume, so the old text shows that only last and change were
    // taken from it.
    EXPECT_EQ(model.Current()->m_items[0]->m_volume, "A-volume");
}

TEST_F(WatchWindowModelTest, ChooserLinesAndTheListCommands)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("One", {"A"}));
    lists.push_back(MakeList("Two", {"B"}));
    lists.push_back(MakeList("Three", {"C"}));
    GiveLists(std::move(lists), 1);

    EXPECT_EQ(model.SelectedListName(-1), std::nullopt);
    EXPECT_EQ(model.SelectedListName(0), std::nullopt);
    EXPECT_EQ(model.SelectedListName(4), std::nullopt);
    EXPECT_EQ(model.SelectedListName(2), "Two");
    EXPECT_EQ(model.SelectComboLine(0), crv::WatchWindowModel::Selection::NewListAsked);
    EXPECT_EQ(model.SelectComboLine(7), crv::WatchWindowModel::Selection::NoSuchList);
    EXPECT_EQ(model.Current()->m_name, "Two");

    // Deleting the second of three, then choosing the third (now on line 2).
    ASSERT_TRUE(model.DeleteListAtComboLine(2));
    EXPECT_EQ(model.Current(), nullptr);
    EXPECT_EQ(model.ComboEntries(), (std::vector<std::string>{"New", "One", "Three"}));
    EXPECT_EQ(model.SelectComboLine(2), crv::WatchWindowModel::Selection::Shown);
    EXPECT_EQ(model.Current()->m_name, "Three");
    EXPECT_EQ(profile.GetString("Init", "watch", ""), "Three");
    EXPECT_FALSE(model.DeleteListAtComboLine(0));
    EXPECT_FALSE(model.DeleteListAtComboLine(3));

    // Deleting a list that is not shown keeps the shown one.
    ASSERT_TRUE(model.DeleteListAtComboLine(1));
    EXPECT_EQ(model.Current()->m_name, "Three");
    EXPECT_EQ(model.Current()->m_comboIndex, 1);

    CWatchList& added = model.AddList("");
    EXPECT_EQ(model.Current(), &added);
    EXPECT_EQ(added.m_comboIndex, 2);
    EXPECT_EQ(model.ComboEntries(), (std::vector<std::string>{"New", "Three", ""}));
    EXPECT_EQ(profile.GetString("Init", "watch", "<none>"), "");

    ASSERT_TRUE(model.RenameListAtComboLine(1, "Renamed"));
    EXPECT_EQ(model.ComboEntries()[1], "Renamed");
    EXPECT_EQ(model.Current(), &added); // the list shown does not change
    EXPECT_EQ(profile.GetString("Init", "watch", ""), "Renamed");
    EXPECT_FALSE(model.RenameListAtComboLine(0, "New list"));
}

TEST_F(WatchWindowModelTest, CollectsEachSymbolOnceInListOrder)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("One", {"IBM", "T", "IBM"}));
    lists.push_back(MakeList("Two", {"MSFT", "t", "T", "AA"}));
    GiveLists(std::move(lists), 0);
    // Symbols already in the vector count as seen: "AA" keeps its first place and is not added
    // again from the second list. The comparison is exact, so "T" and "t" both stay.
    std::vector<std::string> symbols{"AA"};
    model.CollectSymbols(symbols);
    EXPECT_EQ(symbols, (std::vector<std::string>{"AA", "IBM", "T", "MSFT", "t"}));
}

TEST_F(WatchWindowModelTest, UpdateQuotesFillsFoundItemsAndEmptiesTheOthers)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("One", {"IBM", "ZZZ"}));
    lists.push_back(MakeList("Two", {"MSFT"}));
    GiveLists(std::move(lists), 0);
    // Reaches every list in the store, not just the current one; MSFT is in the second list.
    model.UpdateQuotes();

    const CWatchItem& ibm = *model.Store().m_lists[0]->m_items[0];
    const CWatchItem& unknown = *model.Store().m_lists[0]->m_items[1];
    const CWatchItem& msft = *model.Store().m_lists[1]->m_items[0];
    EXPECT_EQ(ibm.m_last, "80.10");
    EXPECT_EQ(ibm.m_open, "80.30");
    EXPECT_EQ(ibm.m_dayLow, "79.80");
    EXPECT_EQ(ibm.m_volume, "900");
    // IBM's line ends with the volume, its twelfth field, so there is no text for the date.
    EXPECT_EQ(ibm.m_date, "");
    EXPECT_EQ(unknown.m_symbol, "ZZZ");
    // Starts at 1 because field 0 is the symbol, which must survive. MakeList had filled last,
    // change and volume, so for those an empty text proves that the update cleared them.
    for (int field = 1; field < CWatchItem::kFieldCount; ++field)
        EXPECT_EQ(unknown.Field(field), "") << field;
    EXPECT_EQ(msft.m_date, "4:00pm");
    EXPECT_EQ(msft.m_percent, "+0.40%");
    EXPECT_EQ(msft.m_bid, "25.09");
    EXPECT_EQ(msft.m_ask, "25.11");
}

// IBM comes in at 80.10 and MSFT at 25.10: each alert fires once, by what the item
// showed before, and stays spent when the next update brings the same prices.
TEST_F(WatchWindowModelTest, UpdateQuotesFiresTheAlertsThePricesCross)
{
    std::vector<std::unique_ptr<CWatchList>> lists;
    lists.push_back(MakeList("One", {"IBM", "MSFT", "ZZZ"}));
    lists.push_back(MakeList("Two", {"MSFT"}));
    GiveLists(std::move(lists), 0);
    const auto item = [this](int list, int row) -> CWatchItem& {
        return *model.Store().m_lists[static_cast<std::size_t>(list)]->m_items[static_cast<std::size_t>(row)];
    };
    item(0, 0).m_last = "79.00";
    item(0, 0).m_alert.above = crv::AlertLevel{80, false};
    item(0, 1).m_last = "26.00";
    item(0, 1).m_alert.below = crv::AlertLevel{25.10, false}; // exactly at the level
    item(0, 1).m_alert.above = crv::AlertLevel{30, false};
    item(0, 2).m_alert.below = crv::AlertLevel{1000, false}; // no quote: nothing to check
    item(1, 0).m_last = "24.00";
    item(1, 0).m_alert.below = crv::AlertLevel{25, false}; // was below already

    const std::vector<crv::FiredAlert> fired = model.UpdateQuotes();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].listName, "One");
    EXPECT_EQ(fired[0].symbol, "IBM");
    EXPECT_EQ(fired[0].crossing.direction, crv::AlertDirection::Above);
    EXPECT_EQ(fired[0].crossing.last, 80.10);
    EXPECT_EQ(fired[1].symbol, "MSFT");
    EXPECT_EQ(fired[1].crossing.direction, crv::AlertDirection::Below);
    EXPECT_TRUE(item(0, 0).m_alert.above->spent);
    EXPECT_FALSE(item(0, 1).m_alert.above->spent);
    EXPECT_FALSE(item(0, 2).m_alert.below->spent);
    EXPECT_FALSE(item(1, 0).m_alert.below->spent);
    EXPECT_TRUE(model.UpdateQuotes().empty()) << "spent until set again";

    // Set again while the price is past the level: armed, and silent until it crosses.
    crv::PriceAlert again;
    again.above = crv::AlertLevel{80, false};
    ASSERT_TRUE(model.SetAlertAtRow(1, again));
    EXPECT_FALSE(item(0, 0).m_alert.above->spent);
    EXPECT_TRUE(model.UpdateQuotes().empty());
    EXPECT_FALSE(model.SetAlertAtRow(4, again)) << "no item on that row";

    // Another symbol typed over the row: the levels were meant for the one before.
    ASSERT_TRUE(model.CommitSymbol(1, "ORCL"));
    EXPECT_TRUE(item(0, 0).m_alert.Empty());
}

TEST_F(WatchWindowModelTest, AsOfShowsTheQuoteFileTimeOrNothing)
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    utimbuf times{when, when};
    ASSERT_EQ(utime(model.QuoteFile().c_str(), &times), 0);
    EXPECT_EQ(model.AsOfText("IBM"), "As of: 03/05/26 14:07");
    EXPECT_EQ(model.AsOfText("NOTTHERE"), "As of: 03/05/26 14:07"); // only the file's time counts

    crv::MemoryProfile otherProfile;
    const crv::WatchWindowModel noFile(otherProfile, dir.File("missing.csv"));
    EXPECT_EQ(noFile.AsOfText("IBM"), "As of: ");
}

TEST(WatchGridLayout, TitlesAndCellsOfBothServers)
{
    CWatchItem item;
    for (int field = 0; field < CWatchItem::kFieldCount; ++field)
        item.Field(field) = "f" + std::to_string(field + 1);
    item.m_last = "12.50";
    item.m_change = "+0.50";

    struct Column {
        const char* basicTitle;
        const char* basicCell;
        const char* realTimeTitle;
        const char* realTimeCell;
    };
    // 0.50 / (12.50 - 0.50) x 100 = 4.1666...
    const Column columns[crv::kWatchGridColumns] = {
        {"Symbol", "f1", "Symbol", "f1"},   {"Last", "12.50", "Last", "12.50"}, {"Change", "+0.50", "Change", "+0.50"},
        {"% Change", "+4.17%", "%", "f16"}, {"Open", "f4", "Bid", "f17"},       {"Day High", "f6", "Ask", "f18"},
        {"Day Low", "f7", "Date", "f15"},   {"Volume", "f12", "", ""},
    };
    for (int col = 0; col < crv::kWatchGridColumns; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(crv::WatchColumnTitle(0, col), columns[col].basicTitle);
        EXPECT_EQ(crv::WatchCellText(item, 0, col), columns[col].basicCell);
        EXPECT_EQ(crv::WatchColumnTitle(1, col), columns[col].realTimeTitle);
        EXPECT_EQ(crv::WatchCellText(item, 1, col), columns[col].realTimeCell);
    }
    EXPECT_EQ(crv::WatchGridColumns(0), 8);
    EXPECT_EQ(crv::WatchGridColumns(1), 7);
    EXPECT_EQ(crv::WatchColumnTitle(2, 0), "");
    EXPECT_EQ(crv::WatchCellText(item, 0, 8), "");
    EXPECT_FALSE(crv::HasWatchGridLayout(2));
}

// The % Change of the basic layout, and the colour of every cell by its sign.
TEST(WatchGridLayout, PercentChangeAndColoursBySign)
{
    const struct {
        const char* last;
        const char* change;
        const char* percent; // as the real-time server sends it
        const char* basicPercent;
        crv::CellTone tone;        // of Change
        crv::CellTone percentTone; // of the basic % Change
    } cases[] = {
        {"110.00", "+10.00", "+10.00%", "+10.00%", crv::CellTone::Up, crv::CellTone::Up},
        {"90.00", "-10.00", "-10.00%", "-10.00%", crv::CellTone::Down, crv::CellTone::Down},
        {"80.10", "-0.20", "-0.25%", "-0.25%", crv::CellTone::Down, crv::CellTone::Down},
        {"50.00", "0.00", "0.00%", "0.00%", crv::CellTone::Plain, crv::CellTone::Plain},
        // A change too small for the percentage shown: the percentage gets no colour.
        {"5000", "+0.01", "+0.00%", "0.00%", crv::CellTone::Up, crv::CellTone::Plain},
        {"25.10", "N/A", "N/A", "N/A", crv::CellTone::Plain, crv::CellTone::Plain},
        // Nothing before the change to divide by.
        {"10", "+10", "N/A", "N/A", crv::CellTone::Up, crv::CellTone::Plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.last) + " " + c.change);
        CWatchItem item;
        item.m_symbol = "X";
        item.m_last = c.last;
        item.m_change = c.change;
        item.m_percent = c.percent;
        EXPECT_EQ(crv::WatchCellText(item, 0, 3), c.basicPercent);
        EXPECT_EQ(crv::WatchCellTone(item, 0, 2), c.tone) << "basic Change";
        EXPECT_EQ(crv::WatchCellTone(item, 1, 2), c.tone) << "real-time Change";
        EXPECT_EQ(crv::WatchCellTone(item, 1, 3), c.percentTone) << "real-time %, by its own sign";
        EXPECT_EQ(crv::WatchCellTone(item, 0, 3), c.percentTone) << "basic % Change";
        for (int col : {0, 1, 4, 5, 6, 7})
            EXPECT_EQ(crv::WatchCellTone(item, 0, col), crv::CellTone::Plain) << col;
    }
}

// A row without a quote shows N/A in every quote column and no colour: never 0.00.
TEST(WatchGridLayout, MissingQuotesShowNotAvailable)
{
    for (const char* last : {"", "0.00", "N/A", "0"}) {
        SCOPED_TRACE(last);
        CWatchItem item;
        item.m_symbol = "GONE";
        item.m_last = last;
        item.m_change = last[0] == '0' ? "N/A" : "";
        EXPECT_TRUE(crv::QuoteMissing(item));
        for (int server : {0, 1}) {
            EXPECT_EQ(crv::WatchCellText(item, server, 0), "GONE");
            for (int col = 1; col < crv::WatchGridColumns(server); ++col) {
                EXPECT_EQ(crv::WatchCellText(item, server, col), "N/A") << server << " " << col;
                EXPECT_EQ(crv::WatchCellTone(item, server, col), crv::CellTone::Plain);
            }
        }
    }
    // A quote with some fields missing shows the others as they are.
    CWatchItem partial;
    partial.m_symbol = "IDX";
    partial.m_last = "1200.50";
    partial.m_change = "-3.10";
    partial.m_open = "N/A";
    EXPECT_FALSE(crv::QuoteMissing(partial));
    EXPECT_EQ(crv::WatchCellText(partial, 0, 4), "N/A");
    EXPECT_EQ(crv::WatchCellText(partial, 0, 7), "");
}

} // namespace
