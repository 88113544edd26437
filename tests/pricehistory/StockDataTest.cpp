#include "pricehistory/StockData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The asterisk belongs to the column name: "Adj. Close" without it sets no flag.
const char kServiceHeader[] = "Date,Open,High,Low,Close,Volume,Adj. Close*";
const char kNoAdjHeader[] = "Date,Open,High,Low,Close,Volume";

// The member order matters, as FlagsOf and the tables below fill this struct by position.
struct Flags {
    int date, open, high, low, close, volume, adjClose;
};

Flags FlagsOf(const CStockData& data)
{
    return {data.m_hasDate,  data.m_hasOpen,   data.m_hasHigh,    data.m_hasLow,
            data.m_hasClose, data.m_hasVolume, data.m_hasAdjClose};
}

bool operator==(const Flags& a, const Flags& b)
{
    return a.date == b.date && a.open == b.open && a.high == b.high && a.low == b.low && a.close == b.close &&
           a.volume == b.volume && a.adjClose == b.adjClose;
}

// Whether one data line is accepted under a header; the record when it is.
bool Parse(const char* header, const char* line, CStockRecord* record = nullptr)
{
    // A new object for each line, since flags left by an earlier header would change the rules for
    // this one.
    CStockData data;
    data.ParseHeader(header);
    data.ParseLine(line);
    // A rejected line adds no record and leaves *record as it was.
    if (data.m_records.empty())
        return false;
    if (record != nullptr)
        *record = data.m_records.front();
    return true;
}

} // namespace

TEST(StockDataHeader, SetsAFlagForEachWholeCaseSensitiveColumnName)
{
    // A name has to match the whole field, so lower case, a leading blank or quotes make it
    // unknown. Empty fields between or after commas do no harm.
    const struct {
        const char* header;
        Flags flags;
    } cases[] = {
        {kServiceHeader, {1, 1, 1, 1, 1, 1, 1}},
        {kNoAdjHeader, {1, 1, 1, 1, 1, 1, 0}},
        {"Date,Open", {1, 1, 0, 0, 0, 0, 0}},
        {"Close,Date", {1, 0, 0, 0, 1, 0, 0}}, // order is not used
        {"date, Open,\"High\",Adj. Close", {0, 0, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0}},
        {"Date,,Volume,", {1, 0, 0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        CStockData data;
        data.ParseHeader(c.header);
        EXPECT_TRUE(FlagsOf(data) == c.flags) << c.header;
    }
}

TEST(StockDataParseLine, AcceptsOrRejectsEachLineByTheColumnRules)
{
    // The month is looked up in the month names run together, so "anF" passes and "Foo" does not.
    // With an adjusted close column the last field takes the rest of the line: in "1,025.50" the
    // extra comma shifts each value by one, the adjusted close becomes "1200,25.75", and that is
    // no number. Without that column, whatever follows the volume is ignored.
    const struct {
        const char* header;
        const char* line;
        bool accepted;
    } cases[] = {
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75", true},
        {kServiceHeader, "1-Apr-05,0,26.00,25.25,25.75,1200,25.75", false},        // zero open
        {kServiceHeader, "1-Apr-05,25.50,0.0,25.25,25.75,1200,25.75", false},      // zero high
        {kServiceHeader, "1-Apr-05,25.50,26.00,0,25.75,1200,25.75", false},        // zero low
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,0,1200,25.75", false},        // zero close
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,25.75,1200,0", false},        // zero adjusted close
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,25.75,0,25.75", true},        // volume 0 is fine
        {kServiceHeader, "1-04-05,25.50,26.00,25.25,25.75,1200,25.75", false},     // numeric month
        {kServiceHeader, "1-Foo-05,25.50,26.00,25.25,25.75,1200,25.75", false},    // unknown month
        {kServiceHeader, "1-Fe-05,25.50,26.00,25.25,25.75,1200,25.75", true},      // fragment of Feb
        {kServiceHeader, "1-anF-05,25.50,26.00,25.25,25.75,1200,25.75", true},     // straddles Jan/Feb
        {kServiceHeader, " 1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75", false},   // blank before the day
        {kServiceHeader, "1-Apr-05,-25.50,26.00,25.25,25.75,1200,25.75", false},   // sign
        {kServiceHeader, "1-Apr-05,2.5e1,26.00,25.25,25.75,1200,25.75", false},    // exponent
        {kServiceHeader, "1-Apr-05,1,025.50,26.00,25.25,25.75,1200,25.75", false}, // adj close gets "1200,25.75"
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,25.75,1200", false},          // adjusted close missing
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75,9", false},  // extra after adj close
        {kServiceHeader, "1-Apr-05,25.50,26.00,25.25,25.75,N/A,25.75", false},
        {kServiceHeader, "", false},
        {kNoAdjHeader, "1-Apr-05,25.50,26.00,25.25,25.75,1200", true},
        {kNoAdjHeader, "1-Apr-05,25.50,26.00,25.25,25.75,1200,extra", true}, // trailing field ignored
        {kNoAdjHeader, "1-Apr-05,25.50,26.00,25.25,25.75", false},           // volume missing
        {"Date,Open", "1-Apr-05,25.50", false},                              // open must be followed by a field
        {"Date,Open", "1-Apr-05,25.50,26.00", true},                         // a following field is enough
        {"Date,Close", "1-Apr-05,25.75", true},                              // close may be the last field
        {"Date,Close", "1-Apr-05,25.75,more", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.header, c.line), c.accepted) << c.header << " | " << c.line;
}

TEST(StockDataParseLine, HeaderDateOpenRejectsEveryLine)
{
    TempDir dir;
    // Open is the last field on each of these lines, and an open price needs a field after it, so
    // none is accepted.
    const std::string path = dir.Write("x.stk", "Date,Open\n1-Apr-05,25.50\n2-Apr-05,26\n3-Apr-05,1\n");
    const CStockData data(path);
    EXPECT_TRUE(data.m_records.empty());
    // m_loaded says that the header was read, not that there are records.
    EXPECT_EQ(data.m_loaded, 1);
}

TEST(StockDataParseLine, FillsEveryFieldAndTheRatio)
{
    CStockRecord r;
    ASSERT_TRUE(Parse(kServiceHeader, "7-Mar-05,92.50,93.10,91.80,92.40,5120300,91.20", &r));
    EXPECT_EQ(r.m_day, 7);
    EXPECT_EQ(r.m_month, 3);
    EXPECT_EQ(r.m_year, 5);
    EXPECT_EQ(r.m_open, 92.50);
    EXPECT_EQ(r.m_high, 93.10);
    EXPECT_EQ(r.m_low, 91.80);
    EXPECT_EQ(r.m_close, 92.40);
    EXPECT_EQ(r.m_volume, 5120300);
    EXPECT_EQ(r.m_adjClose, 91.20);
    // Exact equality holds because both sides divide the same two doubles; a ratio computed in
    // another way could differ in the last bit.
    EXPECT_EQ(r.m_adjRatio, 91.20 / 92.40);

    // r still holds the record from above, so 0.0 and 1.0 below also show that the new record
    // replaces all of it, including the old 91.20.
    ASSERT_TRUE(Parse(kNoAdjHeader, "7-Mar-05,92.50,93.10,91.80,92.40,12.9", &r));
    EXPECT_EQ(r.m_volume, 12); // a fractional volume is cut at the point
    EXPECT_EQ(r.m_adjClose, 0.0);
    EXPECT_EQ(r.m_adjRatio, 1.0);

    ASSERT_TRUE(Parse("Close", "12.5", &r));
    EXPECT_EQ(r.m_month, 0); // no date column: date fields stay 0
    EXPECT_EQ(r.m_day, 0);
    EXPECT_EQ(r.m_close, 12.5);

    // Volumes above 2^31 - 1 shares keep their value.
    ASSERT_TRUE(Parse(kNoAdjHeader, "7-Mar-05,1,2,1,2,4123456789", &r));
    EXPECT_EQ(r.m_volume, 4123456789LL);
}

TEST(StockDataParseLine, ValuesEqualTheCLibraryConversionsOfTheirFields)
{
    // The seed fixes the generator, but uniform_int_distribution may map its output differently in
    // each standard library, so failures print the line itself.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> digits(0, 9);
    auto number = [&](bool fraction) {
        // Starts with 1 to 10, never 0, because a zero price would reject the line.
        std::string text = std::to_string(1 + digits(random));
        // Adds up to six digits, so the whole part is at most 10999999 and fits a 32-bit long, as
        // std::atol needs.
        for (int n = digits(random) % 7; n > 0; --n)
            text += static_cast<char>('0' + digits(random));
        if (fraction) {
            text += '.';
            // May add no digit at all, which leaves a number such as "5." that has to be accepted
            // too.
            for (int n = digits(random); n > 0; --n)
                text += static_cast<char>('0' + digits(random));
        }
        return text;
    };
    for (int i = 0; i < 2000; ++i) {
        // Days run from 1 to 28 in steps of 3, and years from 0 to 99 in steps of 11.
        const std::string day = std::to_string(1 + digits(random) * 3);
        const std::string year = std::to_string(digits(random) * 11);
        const std::string open = number(true), high = number(true), low = number(true), close = number(true);
        // Every second volume has a fraction; std::atol stops at the point, just as the parser
        // cuts it there.
        const std::string volume = number(i % 2 == 0), adj = number(true);
        const std::string line =
            day + "-Oct-" + year + "," + open + "," + high + "," + low + "," + close + "," + volume + "," + adj;
        CStockRecord r;
        ASSERT_TRUE(Parse(kServiceHeader, line.c_str(), &r)) << line;
        EXPECT_EQ(r.m_day, std::atoi(day.c_str()));
        EXPECT_EQ(r.m_year, std::atoi(year.c_str()));
        EXPECT_EQ(r.m_open, std::atof(open.c_str())) << line;
        EXPECT_EQ(r.m_high, std::atof(high.c_str())) << line;
        EXPECT_EQ(r.m_low, std::atof(low.c_str())) << line;
        EXPECT_EQ(r.m_close, std::atof(close.c_str())) << line;
        EXPECT_EQ(r.m_volume, std::atol(volume.c_str())) << line;
        EXPECT_EQ(r.m_adjClose, std::atof(adj.c_str())) << line;
    }
}

TEST(StockDataFile, LoadsTheServiceFormatWithItsFlagsSymbolAndAccessors)
{
    const CStockData data(FixturePath("stk/ibm.stk"));
    EXPECT_EQ(data.m_loaded, 1);
    EXPECT_EQ(data.m_symbol, "IBM");
    EXPECT_TRUE(FlagsOf(data) == (Flags{1, 1, 1, 1, 1, 1, 1}));
    // One day with a volume is enough: the record at index 2 has volume 0 and the flag is still
    // set.
    EXPECT_EQ(data.m_hasVolumeData, 1);
    // ASSERT rather than EXPECT, because the accessors below index up to record 3.
    ASSERT_EQ(data.m_records.size(), 4u); // "bad line" and the zero open are skipped
    EXPECT_EQ(data.GetLatestDateText(), "03/07/05");
    EXPECT_EQ(data.GetClose(0), 91.20);
    // Open, high and low are scaled by adjusted close / close, here 92.50 * 0.98701, about 91.30,
    // while GetClose gives the adjusted close itself. The brackets follow the stored ratio;
    // multiplying first could round differently.
    EXPECT_EQ(data.GetOpen(0), 92.50 * (91.20 / 92.40));
    EXPECT_EQ(data.GetHigh(1), 92.75 * (91.40 / 92.60));
    EXPECT_EQ(data.GetLow(3), 88.70 * (88.98 / 90.15));
    EXPECT_EQ(data.GetMonth(3), 3);
    EXPECT_EQ(data.GetDay(3), 1);
    EXPECT_EQ(data.GetVolume(2), 0);
    // The write time of the fixture depends on the machine, so only its presence can be checked.
    EXPECT_GT(data.m_fileTime, 0);
}

TEST(StockDataFile, WithoutAdjustedClosesTheAccessorsGiveRawPrices)
{
    const CStockData data(FixturePath("stk/spx-no-volume.stk"));
    ASSERT_EQ(data.m_records.size(), 2u);
    EXPECT_EQ(data.m_hasAdjClose, 0);
    // Tells whether some day has a volume, whereas m_hasVolume tells only that the header names
    // the column.
    EXPECT_EQ(data.m_hasVolumeData, 0);
    EXPECT_EQ(data.GetClose(0), 5940.75);
    EXPECT_EQ(data.GetOpen(0), 5900.5);
    // A ratio of 1.0 lets the accessors multiply without a special case and still return the raw
    // price.
    EXPECT_EQ(data.m_records[1].m_adjRatio, 1.0);
    EXPECT_EQ(data.GetLatestDateText(), "12/14/26");
}

TEST(StockDataFile, LineEndsLfCrLfAndLoneCrReadAlike)
{
    // The empty string becomes a blank line, which yields no record; the day with volume 0 counts,
    // so three records remain.
    const std::string lines[] = {"Date,Open,High,Low,Close,Volume", "7-Mar-05,1,2,1,2,10", "", "4-Mar-05,1,2,1,2,0",
                                 "3-Mar-05,1,2,1,2,30"};
    TempDir dir;
    // The last entry puts an extra blank line after each line, the one behind the header included.
    for (const char* end : {"\n", "\r\n", "\r", "\r\n\n"}) {
        std::string text;
        for (const std::string& line : lines)
            text += line + end;
        const CStockData data(dir.Write("t.stk", text));
        // end[1] can be read even for a one-character end, where it is the terminating zero.
        EXPECT_EQ(data.m_records.size(), 3u) << "line end " << int(end[0]) << int(end[1]);
        EXPECT_EQ(data.m_hasVolume, 1);
        EXPECT_EQ(data.m_loaded, 1);
    }
    // No terminator after the last line still reads it.
    const CStockData data(dir.Write("u.stk", "Close\r1\r2"));
    EXPECT_EQ(data.m_records.size(), 2u);
}

TEST(StockDataFile, SymbolComesFromTheFileName)
{
    const struct {
        const char* path;
        const char* symbol;
    } cases[] = {
        {"msft.STK.bak", "MSFT"}, {"/data/ibm.stk", "IBM"}, {"C:\\q\\^spx.stk", "^SPX"},
        {"brk.b.stk", "BRK.B"},   {"noext", "NOEXT"},       {"a.stk.stk", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::SymbolFromPath(c.path), c.symbol) << c.path;

    TempDir dir;
    const CStockData data(dir.Write("msft.STK.bak", "Close\n1\n"));
    EXPECT_EQ(data.m_symbol, "MSFT");
}

TEST(StockDataFile, MissingEmptyAndHeaderOnlyFiles)
{
    TempDir dir;
    const CStockData missing(dir.File("nothere.stk"));
    EXPECT_EQ(missing.m_loaded, 0);
    EXPECT_TRUE(missing.m_records.empty());
    EXPECT_EQ(missing.GetLatestDateText(), "");

    const CStockData empty(dir.Write("empty.stk", ""));
    // An empty file has no header line, so it counts as not loaded, just like a missing one; a
    // header alone is enough for 1.
    EXPECT_EQ(empty.m_loaded, 0);
    EXPECT_TRUE(empty.m_records.empty());

    const CStockData headerOnly(dir.Write("h.stk", "Date,Open,High,Low,Close,Volume,Adj. Close*\n"));
    EXPECT_EQ(headerOnly.m_loaded, 1);
    EXPECT_EQ(headerOnly.m_hasVolumeData, 0);
    EXPECT_TRUE(headerOnly.m_records.empty());
}

TEST(StockDataLoad, KeepsPathAndFlagsAndSkipsDataWithoutAClose)
{
    TempDir dir;
    const std::string full = dir.Write("full.stk", std::string(kServiceHeader) + "\n7-Mar-05,1,2,1,2,10,2\n");
    const std::string noClose = dir.Write("noclose.stk", "Date\n7-Mar-05\n8-Mar-05\n");

    CStockData data;
    data.Load(full);
    EXPECT_EQ(data.m_path, ""); // Load keeps the path it had
    EXPECT_EQ(data.m_records.size(), 1u);
    EXPECT_EQ(data.m_loaded, 1);
    EXPECT_EQ(data.m_hasVolumeData, 0); // only the constructor computes it

    // Flags are only ever set: a reload of a narrower file keeps them.
    data.Clear();
    // m_hasClose is still 1 from the first file, so the check that makes a new object skip the
    // data lines does not stop Load here.
    data.Load(noClose);
    EXPECT_EQ(data.m_hasAdjClose, 1);
    EXPECT_EQ(data.m_hasClose, 1);
    EXPECT_TRUE(data.m_records.empty()); // parsed with the old flags: no open field, rejected

    // Without a "Close" column Load reads no data line, the constructor reads them all.
    CStockData fresh;
    fresh.Load(noClose);
    EXPECT_TRUE(fresh.m_records.empty());
    EXPECT_EQ(fresh.m_loaded, 1);
    const CStockData constructed(noClose);
    // With no price column in the header there is no price to reject, so the date alone makes a
    // record.
    EXPECT_EQ(constructed.m_records.size(), 2u);
}

namespace {

// Each record as the merge would write it, and the close it read.
std::vector<std::string> Days(const CStockData& data)
{
    // Plain strings let one EXPECT_EQ compare whole histories and print the days that differ.
    std::vector<std::string> days;
    for (const CStockRecord& record : data.m_records)
        days.push_back(record.FormatCsvLine() + "close " + std::to_string(record.m_close));
    return days;
}

} // namespace

// The parser on bytes in memory, and the file reader on the same bytes, which must agree.
TEST(StockDataParseBytes, ReadsLinesAsTheFileReaderDoes)
{
    using Mode = CStockData::ParseMode;
    // In the zero byte case "1,5\0,7" still gives close 1 and volume 5, but "3\0,1" loses its
    // volume and is rejected, which leaves closes 1 and 2. Where the header has no "Close", the
    // constructor's mode keeps the day with a close of 0. Load's mode leaves hasVolumeData at 0
    // even though a volume of 5 was read.
    const struct {
        const char* name;
        std::string bytes;
        Mode mode;
        int loaded;
        std::vector<double> closes;
        int hasVolume;     // the header names "Volume"
        int hasVolumeData; // a day has a volume (set by the constructor's mode only)
    } cases[] = {
        {"no line end after the last line", "Close,Volume\n1,5\n2,0", Mode::Construct, 1, {1, 2}, 1, 1},
        {"CR LF line ends", "Close,Volume\r\n1,0\r\n2,5\r\n", Mode::Construct, 1, {1, 2}, 1, 1},
        {"lone CR line ends", "Close,Volume\r1,5\r2,0\r", Mode::Construct, 1, {1, 2}, 1, 1},
        {"LF CR is two line ends", "Close,Volume\n\r1,0", Mode::Construct, 1, {1}, 1, 0},
        {"a zero byte ends the fields, not the line",
         "Close,Volume\n1,5\0,7\n2,0\0\n3\0,1"s,
         Mode::Construct,
         1,
         {1, 2},
         1,
         1},
        {"a zero byte in the header hides the columns after it", "Close\0,Volume\n1,5"s, Mode::Construct, 1, {1}, 0, 0},
        {"a zero byte as the whole text is a header naming nothing", "\0"s, Mode::Construct, 1, {}, 0, 0},
        {"an empty text has no header", "", Mode::Construct, 0, {}, 0, 0},
        {"a line end alone is an empty header", "\n", Mode::Construct, 1, {}, 0, 0},
        {"Load reads the same days", "Close,Volume\r1,5\r2,0", Mode::Load, 1, {1, 2}, 1, 0},
        {"Load reads no day without a Close column", "Date\n7-Mar-05", Mode::Load, 1, {}, 0, 0},
        {"the constructor does", "Date\n7-Mar-05", Mode::Construct, 1, {0}, 0, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        CStockData parsed;
        parsed.ParseBytes(c.bytes, c.mode);
        EXPECT_EQ(parsed.m_loaded, c.loaded) << c.name;
        std::vector<double> closes;
        for (const CStockRecord& record : parsed.m_records)
            closes.push_back(record.m_close);
        EXPECT_EQ(closes, c.closes) << c.name;
        EXPECT_EQ(parsed.m_hasVolume, c.hasVolume) << c.name;
        EXPECT_EQ(parsed.m_hasVolumeData, c.hasVolumeData) << c.name;
        // Bytes in memory have no path and no write time, so ParseBytes leaves both members at
        // their defaults.
        EXPECT_EQ(parsed.m_symbol, "") << c.name;
        EXPECT_EQ(parsed.m_fileTime, 0) << c.name;

        const std::string path = dir.Write("f.stk", c.bytes);
        CStockData read;
        // The constructor and Load each have their own parse mode, so the file has to be read by
        // the one that matches c.mode.
        if (c.mode == Mode::Construct)
            read = CStockData(path);
        else
            read.Load(path);
        EXPECT_EQ(Days(read), Days(parsed)) << c.name;
        EXPECT_TRUE(FlagsOf(read) == FlagsOf(parsed)) << c.name;
        EXPECT_EQ(read.m_loaded, parsed.m_loaded) << c.name;
        // Load takes the symbol from the path as the constructor does, although it does not store
        // the path.
        EXPECT_EQ(read.m_symbol, "F") << c.name;
    }
}

TEST(FormatLine, IsTheStkLineForTheServicesColumns)
{
    CStockData data;
    data.ParseHeader("Date,Open,High,Low,Close,Volume,Adj. Close*");
    data.ParseLine("9-Dec-99,1.05,2.99,0.25,1.5,3000000000,1.25");
    ASSERT_EQ(data.m_records.size(), 1u);
    EXPECT_EQ(data.FormatLine(data.m_records[0]), data.m_records[0].FormatCsvLine());
}

// Today's services send prices of four decimals and more; rewriting a history must not
// round them away (0.0042 as 0.00 would drop the day on the next load).
TEST(FormatLine, KeepsTheDecimalsOfEachPrice)
{
    const struct {
        const char* header;
        const char* line;
    } cases[] = {
        {"Date,Open,High,Low,Close,Volume,Adj. Close*", "9-Dec-99,1.005,2.999,0.25,1.5,3000,1.25"},
        {"Date,Open,High,Low,Close,Volume,Adj. Close*", "9-Dec-99,0.0042,0.0045,0.0041,0.0043,3000,0.0039"},
        {"Date,Open,High,Low,Close,Volume", "31-Dec-26,8204.7858,8286.8337,8044.4376,8125.6945,3116934"},
        {"Date,Open,High,Low,Close,Volume,Adj. Close*", "2-Jan-1900,6.23,6.24,6.16,6.17,0,6.17"},
    };
    const std::string expected[] = {
        "9-Dec-99,1.005,2.999,0.25,1.50,3000,1.25\n",
        "9-Dec-99,0.0042,0.0045,0.0041,0.0043,3000,0.0039\n",
        "31-Dec-26,8204.7858,8286.8337,8044.4376,8125.6945,3116934\n",
        "2-Jan-1900,6.23,6.24,6.16,6.17,0,6.17\n",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CStockData data;
        data.ParseHeader(cases[i].header);
        data.ParseLine(cases[i].line);
        ASSERT_EQ(data.m_records.size(), 1u) << cases[i].line;
        EXPECT_EQ(data.FormatLine(data.m_records[0]), expected[i]);
    }
}
