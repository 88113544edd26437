#include "pricehistory/HistoryCacheText.h"
#include "pricehistory/StockData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crv::HistoryCacheText;
using crv::HistoryColumns;
using crv::HistoryDay;

CStockData Load(const std::string& text)
{
    CStockData data;
    data.ParseBytes(text, CStockData::ParseMode::Construct);
    return data;
}

// The year a loaded record stands for: two digits by the export's rule, more as written.
int FullYear(int year)
{
    if (year >= 100)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

HistoryDay Day(int year, int month, int day, double close = 10.5)
{
    return {year, month, day, close - 0.5, close + 1, close - 1, close, 1000, close};
}

} // namespace

TEST(HistoryCacheText, WritesTheServiceHeaderNewestFirstWithCrLf)
{
    const std::string text =
        HistoryCacheText({Day(2025, 6, 11, 20), Day(2025, 6, 12, 21.25), Day(2005, 4, 1, 25.75)}, {});
    EXPECT_EQ(text, "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n"
                    "12-Jun-25,20.75,22.25,20.25,21.25,1000,21.25\r\n"
                    "11-Jun-25,19.5,21,19,20,1000,20\r\n"
                    "1-Apr-05,25.25,26.75,24.75,25.75,1000,25.75\r\n");
}

TEST(HistoryCacheText, LeavesOutTheColumnsTheSourceLacks)
{
    const struct {
        HistoryColumns columns;
        const char* expected;
    } cases[] = {
        {{true, true}, "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n3-Jan-25,1,2,0.5,1.5,7,1.25\r\n"},
        {{true, false}, "Date,Open,High,Low,Close,Volume\r\n3-Jan-25,1,2,0.5,1.5,7\r\n"},
        {{false, true}, "Date,Open,High,Low,Close,Adj. Close*\r\n3-Jan-25,1,2,0.5,1.5,1.25\r\n"},
        {{false, false}, "Date,Open,High,Low,Close\r\n3-Jan-25,1,2,0.5,1.5\r\n"},
    };
    for (const auto& c : cases) {
        const std::string text = HistoryCacheText({{2025, 1, 3, 1, 2, 0.5, 1.5, 7, 1.25}}, c.columns);
        EXPECT_EQ(text, c.expected);
        const CStockData data = Load(text);
        ASSERT_EQ(data.m_records.size(), 1u) << c.expected;
        EXPECT_EQ(data.m_hasVolume, c.columns.volume ? 1 : 0);
        EXPECT_EQ(data.m_hasAdjClose, c.columns.adjClose ? 1 : 0);
        EXPECT_EQ(data.m_records[0].m_close, 1.5);
    }
}

TEST(HistoryCacheText, YearsOutsideTheTwoDigitCenturyKeepFourDigits)
{
    const struct {
        int year;
        const char* date;
    } cases[] = {
        {1949, "31-Dec-1949"}, // two digits would read as 2049
        {1950, "31-Dec-50"},   {1999, "31-Dec-99"},   {2000, "31-Dec-00"},
        {2049, "31-Dec-49"},   {2050, "31-Dec-2050"}, // two digits would read as 1950
        {1900, "31-Dec-1900"}, {1871, "31-Dec-1871"},
    };
    for (const auto& c : cases) {
        const std::string text = HistoryCacheText({Day(c.year, 12, 31)}, {});
        EXPECT_EQ(text.substr(text.find("\r\n") + 2, std::string(c.date).size() + 1), std::string(c.date) + ",");
        const CStockData data = Load(text);
        ASSERT_EQ(data.m_records.size(), 1u) << c.year;
        EXPECT_EQ(FullYear(data.m_records[0].m_year), c.year);
        EXPECT_EQ(data.m_records[0].m_month, 12);
        EXPECT_EQ(data.m_records[0].m_day, 31);
    }
}

TEST(HistoryCacheText, TheLoaderKeepsTwoAndFourDigitYearsAsWritten)
{
    const struct {
        const char* line;
        int year;
    } cases[] = {
        {"5-Jan-05,1,2,0.5,1.5,7,1.5", 5},      {"5-Jan-49,1,2,0.5,1.5,7,1.5", 49},
        {"5-Jan-50,1,2,0.5,1.5,7,1.5", 50},     {"5-Jan-1949,1,2,0.5,1.5,7,1.5", 1949},
        {"5-Jan-2050,1,2,0.5,1.5,7,1.5", 2050}, {"5-Jan-2025,1,2,0.5,1.5,7,1.5", 2025},
        {"5-Jan-1871,1,2,0.5,1.5,7,1.5", 1871},
    };
    for (const auto& c : cases) {
        const CStockData data = Load(std::string("Date,Open,High,Low,Close,Volume,Adj. Close*\n") + c.line + "\n");
        ASSERT_EQ(data.m_records.size(), 1u) << c.line;
        EXPECT_EQ(data.m_records[0].m_year, c.year) << c.line;
    }
}

TEST(HistoryCacheText, EveryDayReadsBackUnchanged)
{
    // Prices as services send them: binary fractions of float origin, four decimals, big indices.
    const std::vector<HistoryDay> days = {
        {2024, 2, 29, 145.19000244140625, 146.5, 144.0001, 145.75, 5'123'456'789, 141.3779296875},
        {2024, 3, 1, 0.0001, 0.00015, 0.00009, 0.00012, 0, 0.00012},
        {1962, 1, 2, 123456.789, 123999.99, 120000, 121212.12, 42, 3.1415926535897931},
        {1940, 7, 15, 1.1, 1.2, 1.05, 1.15, 9, 0.1},
    };
    const CStockData data = Load(HistoryCacheText(days, {}));
    ASSERT_EQ(data.m_records.size(), days.size());
    // Newest first: 1 Mar, 29 Feb, 1962, 1940.
    const std::size_t order[] = {1, 0, 2, 3};
    for (std::size_t i = 0; i < days.size(); ++i) {
        const HistoryDay& want = days[order[i]];
        const CStockRecord& got = data.m_records[i];
        EXPECT_EQ(FullYear(got.m_year), want.year);
        EXPECT_EQ(got.m_month, want.month);
        EXPECT_EQ(got.m_day, want.day);
        EXPECT_EQ(got.m_open, want.open);
        EXPECT_EQ(got.m_high, want.high);
        EXPECT_EQ(got.m_low, want.low);
        EXPECT_EQ(got.m_close, want.close);
        EXPECT_EQ(got.m_volume, want.volume);
        EXPECT_EQ(got.m_adjClose, want.adjClose);
    }
}

TEST(HistoryCacheText, OneLinePerDateTheLaterGivenWins)
{
    const std::string text =
        HistoryCacheText({Day(2025, 1, 2, 10), Day(2025, 1, 3, 11), Day(2025, 1, 2, 12), Day(2025, 1, 3, 13)}, {});
    const CStockData data = Load(text);
    ASSERT_EQ(data.m_records.size(), 2u);
    EXPECT_EQ(data.m_records[0].m_day, 3);
    EXPECT_EQ(data.m_records[0].m_close, 13);
    EXPECT_EQ(data.m_records[1].m_day, 2);
    EXPECT_EQ(data.m_records[1].m_close, 12);
}

TEST(HistoryCacheText, LeavesOutDaysThatAreNoCalendarDate)
{
    const std::string text = HistoryCacheText({Day(2023, 2, 29), Day(2024, 2, 29), Day(2024, 4, 31), Day(2024, 13, 1),
                                               Day(2024, 0, 1), Day(2024, 1, 0), Day(0, 1, 1), Day(24, 6, 10),
                                               Day(999, 1, 1), Day(1900, 2, 29), Day(2000, 2, 29)},
                                              {});
    const CStockData data = Load(text);
    ASSERT_EQ(data.m_records.size(), 2u);
    EXPECT_EQ(data.m_records[0].m_year, 24);
    EXPECT_EQ(data.m_records[1].m_year, 0);
    EXPECT_EQ(data.m_records[1].m_day, 29);
}

TEST(HistoryCacheText, NoDaysGivesTheHeaderAlone)
{
    EXPECT_EQ(HistoryCacheText({}, {}), "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n");
}

TEST(HistoryCacheText, EachFormOfPriceReadsBackAsTheSameDouble)
{
    // One value for each way a price is written: whole numbers, short binary fractions
    // (exact decimals), float values of a chart service, decimal prices, and what only
    // the general form covers.
    const double prices[] = {
        1,
        172,
        1e9,
        172.5,
        0.25,
        0.0078125,
        static_cast<float>(145.19),
        static_cast<float>(20.0137),
        static_cast<float>(1.2345),
        static_cast<float>(0.0173),
        170.1,
        0.0001,
        12345.6789,
        99999999.99,
        3.141592653589793,
        1e20,
        1e-9,
        123456789012345.6,
        // Digits written eight at a time, with runs of zeros inside and in front.
        0.0000019073486328125,
        100000000.5,
        1000000000000000.5,
        123456789.00390625,
    };
    for (const double price : prices) {
        const std::string text = HistoryCacheText({{2025, 1, 3, price, price, price, price, 1, price}}, {});
        const std::string line = text.substr(text.find("\r\n") + 2);
        EXPECT_EQ(line.find_first_of("eE"), std::string::npos) << line;
        const CStockData data = Load(text);
        ASSERT_EQ(data.m_records.size(), 1u) << line;
        EXPECT_EQ(data.m_records[0].m_open, price) << line;
        EXPECT_EQ(data.m_records[0].m_adjClose, price) << line;
    }
    EXPECT_NE(HistoryCacheText({{2025, 1, 3, 172.5, 0.0078125, 170.1, 0.0001, 1, 1e9}}, {})
                  .find("3-Jan-25,172.5,0.0078125,170.1,0.0001,1,1000000000\r\n"),
              std::string::npos);
}

TEST(HistoryCacheText, LinesWrittenBackKeepTheCentury)
{
    // The day's-quote merge writes every day of a file again: a year of four digits
    // read from it stays four digits where two would change its century.
    const struct {
        int year;
        const char* date;
    } cases[] = {{1949, "3-Jan-1949,"}, {49, "3-Jan-49,"},     {1950, "3-Jan-50,"}, {2026, "3-Jan-26,"},
                 {2049, "3-Jan-49,"},   {2050, "3-Jan-2050,"}, {5, "3-Jan-05,"}};
    for (const auto& c : cases) {
        CStockRecord record;
        record.m_year = c.year;
        record.m_month = 1;
        record.m_day = 3;
        record.m_open = record.m_high = record.m_low = record.m_close = record.m_adjClose = 2;
        EXPECT_EQ(record.FormatCsvLine().rfind(c.date, 0), 0u) << record.FormatCsvLine();
        const CStockData history = Load("Date,Open,High,Low,Close,Volume,Adj. Close*\n");
        EXPECT_EQ(history.FormatLine(record).rfind(c.date, 0), 0u) << history.FormatLine(record);
        // And it reads back as the same year.
        const CStockData again = Load("Date,Open,High,Low,Close,Volume,Adj. Close*\n" + history.FormatLine(record));
        ASSERT_EQ(again.m_records.size(), 1u);
        EXPECT_EQ(FullYear(again.m_records[0].m_year), FullYear(c.year));
    }
}
