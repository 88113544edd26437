#include "pricehistory/PriceFileImport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using crv::DateForm;
using crv::HistoryDay;
using crv::ImportPriceFile;
using crv::PriceFileImport;
using crv::RowOrder;

namespace {

HistoryDay Day(int year, int month, int day, double open, double high, double low, double close,
               std::int64_t volume = 0, double adjClose = 0)
{
    HistoryDay d;
    d.year = year;
    d.month = month;
    d.day = day;
    d.open = open;
    d.high = high;
    d.low = low;
    d.close = close;
    d.volume = volume;
    d.adjClose = adjClose;
    return d;
}

// The three days most fixtures hold, newest first, without an adjusted close.
const std::vector<HistoryDay> kThreeDays = {
    Day(2024, 3, 14, 175.10, 175.90, 172.05, 172.80, 3987000),
    Day(2024, 3, 13, 174.00, 176.50, 173.50, 176.25, 5001200),
    Day(2024, 3, 11, 172.50, 174.25, 171.125, 173.75, 4123400),
};

void ExpectSameDays(const std::vector<HistoryDay>& actual, const std::vector<HistoryDay>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("day " + std::to_string(i));
        const HistoryDay& a = actual[i];
        const HistoryDay& e = expected[i];
        EXPECT_EQ(a.year, e.year);
        EXPECT_EQ(a.month, e.month);
        EXPECT_EQ(a.day, e.day);
        // The nearest double to the decimal text, as the loader reads it.
        EXPECT_EQ(a.open, e.open);
        EXPECT_EQ(a.high, e.high);
        EXPECT_EQ(a.low, e.low);
        EXPECT_EQ(a.close, e.close);
        EXPECT_EQ(a.volume, e.volume);
        EXPECT_EQ(a.adjClose, e.adjClose);
    }
}

struct FixtureCase {
    const char* file;
    char delimiter;
    char decimalMark;
    DateForm dateForm;
    RowOrder order;
    bool volume;
    bool adjClose;
    std::size_t leftOut;
    std::vector<HistoryDay> days;
};

TEST(PriceFileImport, EveryFormOfFileGivesItsDaysNewestFirst)
{
    const FixtureCase cases[] = {
        // Comma, ISO dates, oldest first, an adjusted close and a day of nulls.
        {"yahoo-iso.csv",
         ',',
         '.',
         DateForm::Iso,
         RowOrder::OldestFirst,
         true,
         true,
         1,
         {Day(2024, 3, 14, 175.10, 175.90, 172.05, 172.80, 3987000, 171.9551),
          Day(2024, 3, 13, 174.00, 176.50, 173.50, 176.25, 5001200, 175.3888),
          Day(2024, 3, 11, 172.50, 174.25, 171.125, 173.75, 4123400, 172.9012)}},
        {"alphavantage-newest-first.csv", ',', '.', DateForm::Iso, RowOrder::NewestFirst, true, false, 0, kThreeDays},
        // Bracketed names, YYYYMMDD, ticker, period, time and open interest ignored.
        {"bulk-ascii.txt", ',', '.', DateForm::Compact, RowOrder::OldestFirst, true, false, 0, kThreeDays},
        // Close/Last before the other prices, "$" signs, US dates, CR LF.
        {"nasdaq-us.csv", ',', '.', DateForm::Us, RowOrder::NewestFirst, true, false, 0, kThreeDays},
        // Byte-order mark, semicolons, decimal commas, points between thousands, CR LF.
        {"european-semicolon.csv", ';', ',', DateForm::European, RowOrder::OldestFirst, true, false, 0, kThreeDays},
        // Tabs, upper-case names, "VOL", day-month-two-digit-year.
        {"tab-day-month-year.txt", '\t', '.', DateForm::DayMonthYear, RowOrder::NewestFirst, true, false, 0,
         kThreeDays},
        // Only a close: it stands in for open, high and low.
        {"close-only-1948.csv",
         ',',
         '.',
         DateForm::Iso,
         RowOrder::OldestFirst,
         false,
         false,
         0,
         {Day(1948, 7, 2, 16.5, 16.5, 16.5, 16.5), Day(1948, 7, 1, 16.25, 16.25, 16.25, 16.25)}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const PriceFileImport read = ImportPriceFile(ReadFileBytes(FixturePath(std::string("import/") + c.file)));
        ASSERT_FALSE(read.Refused()) << read.RefusalText();
        EXPECT_EQ(read.delimiter, c.delimiter);
        EXPECT_EQ(read.decimalMark, c.decimalMark);
        EXPECT_EQ(read.dateForm, c.dateForm);
        EXPECT_EQ(read.order, c.order);
        EXPECT_EQ(read.columns.volume, c.volume);
        EXPECT_EQ(read.columns.adjClose, c.adjClose);
        EXPECT_EQ(read.leftOut, c.leftOut);
        EXPECT_EQ(read.noteCount, 0u);
        ExpectSameDays(read.days, c.days);
    }
}

TEST(PriceFileImport, ThePreviewKnowsTheColumnsAndTheFirstAndLastRowsOfTheFile)
{
    const PriceFileImport read = ImportPriceFile(ReadFileBytes(FixturePath("import/nasdaq-us.csv")));
    ASSERT_FALSE(read.Refused());
    EXPECT_EQ(read.headerLine, 1u);
    EXPECT_EQ(read.headerNames[static_cast<std::size_t>(crv::PriceField::Date)], "Date");
    EXPECT_EQ(read.headerNames[static_cast<std::size_t>(crv::PriceField::Close)], "Close/Last");
    EXPECT_EQ(read.headerNames[static_cast<std::size_t>(crv::PriceField::Volume)], "Volume");
    EXPECT_EQ(read.headerNames[static_cast<std::size_t>(crv::PriceField::AdjClose)], "");
    EXPECT_TRUE(read.hasOpen && read.hasHigh && read.hasLow);
    // The file is newest first: its first row is the newest day.
    EXPECT_EQ(read.firstRowLine, 2u);
    EXPECT_EQ(read.firstRow.day, 14);
    EXPECT_EQ(read.lastRowLine, 4u);
    EXPECT_EQ(read.lastRow.day, 11);
}

struct TextCase {
    const char* name;
    std::string text;
    std::vector<HistoryDay> days;
};

TEST(PriceFileImport, SmallerVariationsOfTheForms)
{
    const TextCase cases[] = {
        {"letter case of the names does not matter", "dAtE,cLoSe\n2024-03-11,5\n", {Day(2024, 3, 11, 5, 5, 5, 5)}},
        {"quoted fields with thousands separators",
         "\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\n"
         "\"2024-03-11\",\"1,234.50\",\"1,240.00\",\"1,230.25\",\"1,238.75\",\"12,345,678\"\n",
         {Day(2024, 3, 11, 1234.5, 1240, 1230.25, 1238.75, 12345678)}},
        {"blank lines, lines of bare delimiters and lone CR line ends are no rows",
         "\n\nDate,Close\r\r2024-03-11,5\r,,\r  \r2024-03-12,6\r\n\n",
         {Day(2024, 3, 12, 6, 6, 6, 6), Day(2024, 3, 11, 5, 5, 5, 5)}},
        {"Corvane's own cache text, four-digit years where two would be wrong",
         "Date,Open,High,Low,Close,Volume,Adj. Close*\n2-Jan-2050,2,3,1,2.5,10,2.4\n31-Dec-49,2,3,1,2.5,0,2.4\n"
         "1-jan-50,2,3,1,2.5,10,2.4\n",
         {Day(2050, 1, 2, 2, 3, 1, 2.5, 10, 2.4), Day(2049, 12, 31, 2, 3, 1, 2.5, 0, 2.4),
          Day(1950, 1, 1, 2, 3, 1, 2.5, 10, 2.4)}},
        // Plain numbers are read on a short path, the others in full: both give the nearest double.
        {"numbers of every length and form",
         "Date,Open,High,Low,Close\n2024-03-11,.5,5.,0012.50,1234567890123456\n"
         "2024-03-12,\"$1,234.5\",+7,0.1000000000000000055511151231257827,123456789012345.6\n",
         {Day(2024, 3, 12, 1234.5, 7, 0.1, 123456789012345.6), Day(2024, 3, 11, 0.5, 5, 12.5, 1234567890123456)}},
        {"ISO dates without leading zeros",
         "Date,Close\n2024-3-5,1\n2024-03-06,2\n",
         {Day(2024, 3, 6, 2, 2, 2, 2), Day(2024, 3, 5, 1, 1, 1, 1)}},
        {"leap days",
         "Date,Close\n2000-02-29,1\n2024-02-29,2\n",
         {Day(2024, 2, 29, 2, 2, 2, 2), Day(2000, 2, 29, 1, 1, 1, 1)}},
        {"an empty volume is none, a fraction of a share is rounded",
         "Date,Close,Vol\n1.3.2024,5,\n2.3.2024,5,10.6\n",
         {Day(2024, 3, 2, 5, 5, 5, 5, 11), Day(2024, 3, 1, 5, 5, 5, 5)}},
        {"a decimal point under semicolons when no comma is in the rows",
         "Date;Close;Volume\n2024-03-11;5.25;1000\n",
         {Day(2024, 3, 11, 5.25, 5.25, 5.25, 5.25, 1000)}},
        {"unknown columns and fields after the last known one are ignored",
         "Symbol,Date,Name,Close,Change %\nIBM,2024-03-11,\"IBM, Inc.\",5,+1%,extra\n",
         {Day(2024, 3, 11, 5, 5, 5, 5)}},
        {"a row of null in any price column is left out",
         "Date,Open,Close,Volume\n2024-03-11,NULL,5,1\n2024-03-12,4,5,1\n",
         {Day(2024, 3, 12, 4, 5, 5, 5, 1)}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceFileImport read = ImportPriceFile(c.text);
        ASSERT_FALSE(read.Refused()) << read.RefusalText();
        ExpectSameDays(read.days, c.days);
    }
}

TEST(PriceFileImport, RowsInNoOrderAreSortedNewestFirst)
{
    const PriceFileImport read = ImportPriceFile("Date,Close\n2024-03-12,2\n2024-03-14,4\n2024-03-11,1\n");
    ASSERT_FALSE(read.Refused());
    EXPECT_EQ(read.order, RowOrder::Unordered);
    ExpectSameDays(read.days,
                   {Day(2024, 3, 14, 4, 4, 4, 4), Day(2024, 3, 12, 2, 2, 2, 2), Day(2024, 3, 11, 1, 1, 1, 1)});
    EXPECT_EQ(read.firstRowLine, 2u);
    EXPECT_EQ(read.lastRowLine, 4u);
}

TEST(PriceFileImport, AHighBelowTheLowIsKeptAndNoted)
{
    const PriceFileImport read = ImportPriceFile("Date,High,Low,Close\n2024-03-11,9,10,9.5\n2024-03-12,11,10,10.5\n");
    ASSERT_FALSE(read.Refused());
    ASSERT_EQ(read.days.size(), 2u);
    EXPECT_EQ(read.noteCount, 1u);
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0].line, 2u);
}

struct RefusedCase {
    const char* name;
    std::string text;
    std::size_t line;
    const char* reason; // a part of the reason
};

TEST(PriceFileImport, AFileThatCannotBeReadIsRefusedNamingTheLine)
{
    const RefusedCase cases[] = {
        {"nothing", "", 0, "empty"},
        {"UTF-16 text",
         std::string("\xFF\xFE"
                     "D\0a\0t\0e\0",
                     10),
         1, "UTF-16"},
        {"only blank lines", "\r\n  \n\t\n", 0, "empty"},
        {"only a header", "Date,Close\n", 0, "no day"},
        {"only rows of null", "Date,Close\n2024-03-11,null\n", 0, "null"},
        {"no header", "2024-03-11,1,2,0.5,1.5,100\n", 1, "no Date column"},
        {"no close", "Date,Open\n2024-03-11,1\n", 1, "no Close column"},
        {"two close columns", "Date,Close,Close/Last\n2024-03-11,1,1\n", 1, "two Close columns"},
        {"a short row", "Date,Open,Close\n2024-03-11,1,1\n2024-03-12,1\n", 3,
         "the row has 2 fields where the columns of the header need 3"},
        {"a date of no known form", "Date,Close\nyesterday,1\n", 2, "none of"},
        {"a first date that looks like a form but is none", "Date,Close\n2024-03-11 16:00,1\n", 2, "none of"},
        {"dates of two forms", "Date,Close\n2024-03-11,1\n03/12/2024,1\n", 3, "not written as YYYY-MM-DD"},
        {"a month name that is none", "Date,Close\n11-Mar-24,1\n12-Foo-24,1\n", 3, "not written as D-Mon-YY"},
        {"February 29 of a year that is no leap year", "Date,Close\n1900-02-29,1\n", 2, "does not exist"},
        {"a letter in a date of ten characters", "Date,Close\n2024-03-05,1\n2024-0a-06,1\n", 3,
         "not written as YYYY-MM-DD"},
        {"a day 0", "Date,Close\n20240300,1\n", 2, "does not exist"},
        {"a year out of range", "Date,Close\n1700-01-03,1\n", 2, "not between 1800 and 2199"},
        {"a zero price", "Date,Open,Close\n2024-03-11,0,1\n", 2, "the Open \"0\" is not above zero"},
        {"a negative price", "Date,Close\n2024-03-11,-1.5\n", 2, "not above zero"},
        {"an empty price", "Date,Open,Close\n2024-03-11,,1\n", 2, "the Open is empty"},
        {"two decimal points", "Date,Close\n2024-03-11,1.2.3\n", 2, "not a number"},
        {"a comma that separates no thousands", "Date,Close\n2024-03-11,\"1,23\"\n", 2, "not a number"},
        {"an exponent", "Date,Close\n2024-03-11,1e3\n", 2, "not a number"},
        {"a negative volume", "Date,Close,Volume\n2024-03-11,1,-5\n", 2, "not a number of shares"},
        {"a date twice among unordered rows", "Date,Close\n2024-03-12,1\n2024-03-11,1\n2024-03-13,1\n2024-03-11,2\n", 5,
         "on line 3 too"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceFileImport read = ImportPriceFile(c.text);
        ASSERT_TRUE(read.Refused());
        EXPECT_EQ(read.errorLine, c.line) << read.RefusalText();
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        EXPECT_TRUE(read.days.empty());
    }
}

TEST(PriceFileImport, RefusedFixturesNameTheirLine)
{
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"refused-impossible-date.csv", "line 4: the date \"2023-02-30\" does not exist"},
        {"refused-us-impossible-date.csv", "line 3: the date \"13/45/2020\" does not exist"},
        {"refused-no-close.csv", "line 1: the header names no Close column"},
        {"refused-not-a-number.csv", "line 3: the Close \"n/a\" is not a number"},
        {"refused-duplicate-date.csv", "line 4: the date of this row is on line 2 too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PriceFileImport read = ImportPriceFile(ReadFileBytes(FixturePath(std::string("import/") + c.file)));
        EXPECT_EQ(read.RefusalText(), c.text);
    }
}

} // namespace
