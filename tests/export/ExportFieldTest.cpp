#include "export/ExportField.h"
#include "pricehistory/StockRecord.h"

#include <gtest/gtest.h>

namespace {

CStockRecord AprilFirst2005()
{
    CStockRecord r;
    r.m_month = 4;
    r.m_day = 1;
    r.m_year = 5;
    r.m_open = 90.5;
    r.m_high = 92.125;
    r.m_low = 89.75;
    r.m_close = 91.04;
    r.m_volume = 5000;
    r.m_adjClose = 45.52;
    r.m_adjRatio = 0.5;
    return r;
}

std::string Field(int code, const CStockRecord& record)
{
    std::string out = "[";
    crv::AppendExportField(out, code, record, "IBM");
    return out + "]";
}

} // namespace

TEST(ExportField, EachCodeWritesItsText)
{
    const CStockRecord r = AprilFirst2005();
    const struct {
        int code;
        const char* expected;
    } cases[] = {
        // Prices as read from the file, not adjusted by the ratio.
        {crv::kExportOpen, "[90.5000]"},
        {crv::kExportHigh, "[92.1250]"},
        {crv::kExportLow, "[89.7500]"},
        {crv::kExportClose, "[91.0400]"},
        {crv::kExportAdjClose, "[45.5200]"},
        {crv::kExportVolume, "[5000]"},
        {crv::kExportSymbol, "[IBM]"},
        {crv::kExportDateMmDdYy, "[04/01/05]"},
        {crv::kExportDateYyyyMmDd, "[20050401]"},
        {crv::kExportNull, "[]"},
        {12345, "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(c.code, r), c.expected) << c.code;
}

TEST(ExportField, PricesKeepTheirWidthAndVolumesAreNotWrapped)
{
    CStockRecord r = AprilFirst2005();
    r.m_close = 0.5;
    EXPECT_EQ(Field(crv::kExportClose, r), "[0.5000]");
    r.m_close = 123456.78905;
    EXPECT_EQ(Field(crv::kExportClose, r), "[123456.7891]");
    r.m_close = 1e300;
    EXPECT_EQ(Field(crv::kExportClose, r).size(), 2 + 301 + 5u);
    r.m_volume = 6'000'000'000LL;
    EXPECT_EQ(Field(crv::kExportVolume, r), "[6000000000]");
}

TEST(ExportField, YearsBecomeFourDigitsAroundFifty)
{
    const struct {
        int stored;
        int fourDigits;
        const char* twoDigits;
    } cases[] = {
        {0, 2000, "00"},  {5, 2005, "05"},    {49, 2049, "49"},   {50, 1950, "50"},
        {99, 1999, "99"}, {2005, 2005, "05"}, {1999, 1999, "99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crv::FourDigitYear(c.stored), c.fourDigits) << c.stored;
        CStockRecord r = AprilFirst2005();
        r.m_year = c.stored;
        EXPECT_EQ(Field(crv::kExportDateYyyyMmDd, r), "[" + std::to_string(c.fourDigits) + "0401]");
        EXPECT_EQ(Field(crv::kExportDateMmDdYy, r), std::string("[04/01/") + c.twoDigits + "]");
    }
}

TEST(ExportField, NamesComeFromTheStringTable)
{
    const char* const names[] = {"Open",      "High",   "Low",           "Close",         "Volume",
                                 "Adj Close", "Symbol", "Date MM/DD/YY", "Date YYYYMMDD", "Null"};
    for (std::size_t i = 0; i < crv::kAvailableExportFields.size(); ++i) {
        EXPECT_STREQ(crv::ExportFieldName(crv::kAvailableExportFields[i]), names[i]);
        EXPECT_TRUE(crv::IsExportField(crv::kAvailableExportFields[i]));
    }
    EXPECT_STREQ(crv::ExportFieldName(32863), "");
    EXPECT_FALSE(crv::IsExportField(0));
}
