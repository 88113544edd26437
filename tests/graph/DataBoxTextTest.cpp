#include "graph/DataBoxText.h"

#include "pricehistory/StockData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const crv::DataBoxText& t, std::ostream* out)
{
    *out << "{" << t.caption << " | " << t.date << " | " << t.close << " | " << t.high << " | " << t.low << " | "
         << t.open << " | " << t.volume << "}";
}

namespace {

// Three days, newest first, with an adjusted close.
constexpr const char* kIbm = "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n"
                             "7-Mar-05,92.50,93.10,91.80,92.40,5120300,91.20\r\n"
                             "4-Mar-05,91.00,92.75,90.90,92.60,4890100,91.40\r\n"
                             "3-Mar-05,90.10,91.20,89.95,91.00,0,89.82\r\n";

struct DataBoxCase {
    const char* name;
    int positionCount;
    int position;
    crv::DataBoxText expected;
};

class DataBoxTextOfIbm : public ::testing::TestWithParam<DataBoxCase> {};

TEST_P(DataBoxTextOfIbm, FormatsTheDayUnderTheCrosshair)
{
    const DataBoxCase& c = GetParam();
    TempDir dir;
    const CStockData data(dir.Write("ibm.stk", kIbm));
    ASSERT_EQ(data.m_records.size(), 3u);
    EXPECT_EQ(crv::MakeDataBoxText(data, c.positionCount, c.position), c.expected);
}

// Open, high and low carry the adjustment ratio 91.20 / 92.40 of the newest day.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataBoxTextOfIbm,
    ::testing::Values(DataBoxCase{"newest", 3, 3, {"IBM", "3/7/05", "91.20", "91.89", "90.61", "91.30", "5120300"}},
                      DataBoxCase{"oldest", 3, 1, {"IBM", "3/3/05", "89.82", "90.02", "88.78", "88.93", "0"}},
                      // a pane showing two days: its last position is still the newest day
                      DataBoxCase{
                          "shorterSpan", 2, 2, {"IBM", "3/7/05", "91.20", "91.89", "90.61", "91.30", "5120300"}},
                      // positions that name no record give empty values
                      DataBoxCase{"beyondNewest", 3, 4, {"IBM", "", "", "", "", "", ""}},
                      DataBoxCase{"beforeOldest", 5, 1, {"IBM", "", "", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataBoxText, MissingColumnsStayEmpty)
{
    TempDir dir;
    const std::string path = dir.Write("xyz.stk", "Date,Close\n7-Mar-05,12.5\n");
    const CStockData data(path);
    ASSERT_EQ(data.m_records.size(), 1u);
    EXPECT_EQ(crv::MakeDataBoxText(data, 1, 1), (crv::DataBoxText{"XYZ", "3/7/05", "12.50", "", "", "", ""}));
}

TEST(DataBoxText, TwoDigitYearsAndWidePricesAreWrittenInFull)
{
    TempDir dir;
    const std::string path =
        dir.Write("big.stk", "Date,Open,High,Low,Close,Volume\n31-Dec-99,12345.678,1,1,1234.5,4294967296\n");
    const CStockData data(path);
    ASSERT_EQ(data.m_records.size(), 1u);
    const crv::DataBoxText text = crv::MakeDataBoxText(data, 1, 1);
    EXPECT_EQ(text.date, "12/31/99");
    EXPECT_EQ(text.open, "12345.68");
    EXPECT_EQ(text.close, "1234.50");
    EXPECT_EQ(text.volume, "4294967296");
}

} // namespace
