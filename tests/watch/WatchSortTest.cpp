#include "watch/WatchSort.h"
#include "watch/WatchList.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

// A list whose items have the given texts in one field.
CWatchList ListWith(std::string CWatchItem::*field, std::initializer_list<const char*> texts)
{
    CWatchList list;
    int n = 0;
    for (const char* text : texts) {
        auto item = std::make_unique<CWatchItem>();
        // Set before the chosen field, because that field may be m_symbol itself; the given text
        // must then replace the numbered name.
        item->m_symbol = "S" + std::to_string(n++);
        (*item).*field = text;
        list.m_items.push_back(std::move(item));
    }
    return list;
}

std::vector<std::string> FieldOf(const CWatchList& list, std::string CWatchItem::*field)
{
    std::vector<std::string> texts;
    for (const auto& item : list.m_items)
        texts.push_back((*item).*field);
    return texts;
}

} // namespace

TEST(WatchSort, SortsEachColumnByItsComparison)
{
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        int column;
        int server;
        std::string CWatchItem::*field;
        std::initializer_list<const char*> texts;
        V sorted;
    } cases[] = {
        {"symbol as bytes", 0, 0, &CWatchItem::m_symbol, {"a", "AAPL", "B", "AA"}, V{"AA", "AAPL", "B", "a"}},
        {"symbol, high bytes last", 0, 1, &CWatchItem::m_symbol, {"\xE9", "z", "A"}, V{"A", "z", "\xE9"}},
        {"last by value", 1, 0, &CWatchItem::m_last, {"10.25", "9.50", "100"}, V{"9.50", "10.25", "100"}},
        {"change with signs", 2, 1, &CWatchItem::m_change, {"+0.10", "-1.5", "0"}, V{"-1.5", "0", "+0.10"}},
        // The basic layout's % Change sits at 3, before Open.
        {"open", 4, 0, &CWatchItem::m_open, {"80.3", "8.03"}, V{"8.03", "80.3"}},
        {"day high", 5, 0, &CWatchItem::m_dayHigh, {"2e1", "3"}, V{"3", "2e1"}},
        {"day low", 6, 0, &CWatchItem::m_dayLow, {"-2", "-10"}, V{"-10", "-2"}},
        {"volume as integer", 7, 0, &CWatchItem::m_volume, {"15000", "900", "1,500"}, V{"1,500", "900", "15000"}},
        {"real-time percent",
         3,
         1,
         &CWatchItem::m_percent,
         {"+1.50%", "-0.40%", "+0.9%"},
         V{"-0.40%", "+0.9%", "+1.50%"}},
        {"real-time bid", 4, 1, &CWatchItem::m_bid, {"25.11", "25.09"}, V{"25.09", "25.11"}},
        {"real-time ask", 5, 1, &CWatchItem::m_ask, {"9", "10"}, V{"9", "10"}},
        {"real-time times of day by time",
         6,
         1,
         &CWatchItem::m_date,
         {"10:30am", "1:00pm", "4:00pm", "9:00am"},
         V{"9:00am", "10:30am", "1:00pm", "4:00pm"}},
        // Noon is 12 pm, midnight 12 am; seconds and a 24-hour clock count too.
        {"real-time noon, midnight, 24 hours",
         6,
         1,
         &CWatchItem::m_date,
         {"12:30pm", "16:00", "12:05 AM", "11:59:30am", "11:59am"},
         V{"12:05 AM", "11:59am", "11:59:30am", "12:30pm", "16:00"}},
        {"real-time dates by date",
         6,
         1,
         &CWatchItem::m_date,
         {"4/1/2005", "12/31/2004", "10/2/2005", "4/10/2005"},
         V{"12/31/2004", "4/1/2005", "4/10/2005", "10/2/2005"}},
        // A date is an older quote than one of today, which the server gives as a time;
        // texts that are neither come first, in text order.
        {"real-time dates, times and other texts",
         6,
         1,
         &CWatchItem::m_date,
         {"4:00pm", "N/A", "1/14/2005", "9:30am", "", "13:00pm"},
         V{"", "13:00pm", "N/A", "1/14/2005", "9:30am", "4:00pm"}},
    };
    for (const auto& c : cases) {
        CWatchList list = ListWith(c.field, c.texts);
        ASSERT_TRUE(crv::SortWatchList(&list, c.column, c.server)) << c.name;
        EXPECT_EQ(FieldOf(list, c.field), c.sorted) << c.name;
    }
}

TEST(WatchSort, TextsWithoutANumberSortAsZero)
{
    CWatchList list = ListWith(&CWatchItem::m_last, {"10.25", "N/A", "9.50", "", "-1", "nan", "inf"});
    ASSERT_TRUE(crv::SortWatchList(&list, 1, 0));
    const std::vector<std::string> sorted = FieldOf(list, &CWatchItem::m_last);
    EXPECT_EQ(sorted.front(), "-1");
    EXPECT_EQ((std::vector<std::string>(sorted.end() - 2, sorted.end())), (std::vector<std::string>{"9.50", "10.25"}));
    // The four texts between "-1" and "9.50" all read as 0 and compare equal. They are put in text
    // order here, so the test does not depend on the order the sort leaves them in.
    std::vector<std::string> zeros(sorted.begin() + 1, sorted.end() - 2);
    std::sort(zeros.begin(), zeros.end());
    EXPECT_EQ(zeros, (std::vector<std::string>{"", "N/A", "inf", "nan"}));
}

TEST(WatchSort, NoListOrAColumnOutsideTheGridDoesNothing)
{
    EXPECT_FALSE(crv::SortWatchList(nullptr, 0, 0));
    CWatchList list = ListWith(&CWatchItem::m_last, {"3", "1", "2"});
    for (const auto& [column, server] : {std::pair{-1, 0}, std::pair{8, 0}, std::pair{7, 1}}) {
        EXPECT_FALSE(crv::SortWatchList(&list, column, server));
        EXPECT_EQ(FieldOf(list, &CWatchItem::m_last), (std::vector<std::string>{"3", "1", "2"}));
    }
}

TEST(WatchSort, NumbersAreReadLikeAtofWithoutNanOrInfinity)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"  12.5abc", 12.5}, {"-3", -3}, {"+.5", 0.5},     {"5.", 5},   {"1e3", 1000},
        {"1E-2", 0.01}, {"1e", 1},           {"1e+", 1}, {"", 0},          {".", 0},    {"-", 0},
        {"N/A", 0},     {"nan", 0},          {"inf", 0}, {"-infinity", 0}, {"0x10", 0}, {"+0.40%", 0.4},
        {"1,234.5", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(crv::ReadQuoteNumber(c.text), c.value) << c.text;
}

TEST(WatchSort, IntegersAreReadLikeA32BitAtol)
{
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"900", 900},
        {"15,000", 15},
        {" -42", -42},
        {"+7", 7},
        {"12.9", 12},
        {"", 0},
        {"N/A", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::ReadQuoteInteger(c.text), c.value) << c.text;
}

// The basic % Change is worked out from last and change; items without one come first.
// Descending turns the order round and keeps equal items in the order they had.
TEST(WatchSort, PercentChangeAndDescendingOrder)
{
    CWatchList list;
    const struct {
        const char* symbol;
        const char* last;
        const char* change;
    } items[] = {
        {"UP", "110", "+10"}, {"DOWN", "90", "-10"}, {"NONE", "", ""}, {"SMALL", "101", "+1"}, {"FLAT", "50", "0.00"}};
    for (const auto& wanted : items) {
        auto item = std::make_unique<CWatchItem>();
        item->m_symbol = wanted.symbol;
        item->m_last = wanted.last;
        item->m_change = wanted.change;
        list.m_items.push_back(std::move(item));
    }
    ASSERT_TRUE(crv::SortWatchList(&list, 3, 0));
    EXPECT_EQ(FieldOf(list, &CWatchItem::m_symbol), (std::vector<std::string>{"DOWN", "NONE", "FLAT", "SMALL", "UP"}));
    ASSERT_TRUE(crv::SortWatchList(&list, 3, 0, true));
    EXPECT_EQ(FieldOf(list, &CWatchItem::m_symbol), (std::vector<std::string>{"UP", "SMALL", "NONE", "FLAT", "DOWN"}));
}
