#include "download/LatestQuoteMerge.h"
#include "support/TempDir.h"
#include "watch/QuoteLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

using Merge = crv::QuoteMerge;

namespace {

// Same text as the first line of kHistory but without a line end, because the tests add LF for a
// file they write and CR LF for a file the merge has written.
const char kHeader[] = "Date,Open,High,Low,Close,Volume,Adj. Close*";
// Newest day 1 April 2005; one line the loader rejects (zero open).
const char kHistory[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\n"
                        "1-Apr-05,25.5,26,25.25,25.75,1200,25.75\n"
                        "31-Mar-05,25.126,25.6,24.9,25.4,1100,25.3\n"
                        "30-Mar-05,0,25.6,24.9,25.4,1100,25.3\n";

// A chart quote line for the symbol with the date field as given.
std::string ChartQuoteFile(const std::string& symbol, const std::string& date)
{
    // The line starts after an empty first line. Counted from the symbol as field 1, the last
    // trade is field 2, the open 4, the high 6, the low 7, the volume 12 and the date 15; the
    // empty fields between them keep these positions. The date comes without added quotation
    // marks, so the caller passes them as part of the text.
    return "\r\n\"" + symbol + "\",91.04,-0.26,91.50,,91.80,90.60,,,,,5000,,," + date;
}

// A case's folder: the history file, loaded, and beside it the chart quote file
// (none for nullopt).
struct MergeFolder {
    MergeFolder(const std::string& history, const std::optional<std::string>& quotes, const char* name = "ibm.stk")
        : path(dir.Write(name, history)),
          quoteFile(quotes ? dir.Write("cquotes.csv", *quotes) : dir.File("cquotes.csv")), data(path)
    {
    }

    crv::QuoteMergeResult Append() { return crv::AppendLatestQuote(data, quoteFile); }

    TempDir dir;
    std::string path;
    std::string quoteFile;
    CStockData data;
};

} // namespace

TEST(QuoteRowRecord, BuildsTheDayFromTheChartQuoteFields)
{
    TempDir dir;
    const std::string path = dir.Write("cquotes.csv", ChartQuoteFile("IBM", "\"4/1/2005\""));
    const CQuoteRow row("IBM", path);
    // Stops here if the row was not found in the file, since the checks below would then only
    // compare default values.
    ASSERT_EQ(row.m_quoteSymbol, "IBM");
    const CStockRecord record = crv::RecordFromQuoteRow(row);
    EXPECT_EQ(record.m_month, 4);
    EXPECT_EQ(record.m_day, 1);
    EXPECT_EQ(record.m_year, 2005);
    EXPECT_DOUBLE_EQ(record.m_open, 91.5);
    EXPECT_DOUBLE_EQ(record.m_high, 91.8);
    EXPECT_DOUBLE_EQ(record.m_low, 90.6);
    EXPECT_DOUBLE_EQ(record.m_close, 91.04);
    // The quote line has no adjusted price, so the last trade serves as both close and adjusted
    // close, and the ratio of the two is 91.04 / 91.04 = 1.
    EXPECT_DOUBLE_EQ(record.m_adjClose, 91.04);
    EXPECT_DOUBLE_EQ(record.m_adjRatio, 1.0);
    EXPECT_EQ(record.m_volume, 5000);

    CQuoteRow empty("", std::string());
    // A line with a symbol and nothing after it: fields that are absent must come out as zeros in
    // the record, the date included.
    empty.ParseLine("\"X\"");
    const CStockRecord zeros = crv::RecordFromQuoteRow(empty);
    EXPECT_EQ(zeros.m_month, 0);
    EXPECT_EQ(zeros.m_day, 0);
    EXPECT_EQ(zeros.m_year, 0);
    EXPECT_EQ(zeros.m_close, 0);
    EXPECT_EQ(zeros.m_volume, 0);
}

TEST(QuoteRowRecord, AChartQuoteAnswerGivesTheDayRecord)
{
    // The same day as in the test above, but starting from the service's answer, which has nine
    // fields and the date in third place. QuoteFileFromAnswer must move each value to its place in
    // the chart quote line, or the record built from the row would hold wrong prices.
    CQuoteRow row;
    ASSERT_TRUE(row.FindSymbolIn(
        crv::QuoteFileFromAnswer("\"IBM\",91.04,\"4/1/2005\",\"4:00pm\",-0.26,91.50,91.80,90.60,5000\r\n",
                                 crv::QuoteLayout::Chart),
        "IBM"));
    const CStockRecord record = crv::RecordFromQuoteRow(row);
    EXPECT_EQ(record.m_month, 4);
    EXPECT_EQ(record.m_day, 1);
    EXPECT_EQ(record.m_year, 2005);
    EXPECT_DOUBLE_EQ(record.m_open, 91.5);
    EXPECT_DOUBLE_EQ(record.m_close, 91.04);
    EXPECT_EQ(record.m_volume, 5000);
}

TEST(AppendLatestQuote, MergesOnlyANewerDayWithAValidDate)
{
    const struct {
        const char* name;
        const char* date; // field 15 of the quote line; nullptr: no quote file
        const char* symbol;
        Merge outcome;
    } cases[] = {
        {"same day", "\"4/1/2005\"", "IBM", Merge::AlreadyPresent},
        {"next trading day", "\"4/4/2005\"", "IBM", Merge::Merged},
        {"leading zeros", "\"04/04/2005\"", "IBM", Merge::Merged},
        {"day before", "\"3/31/2005\"", "IBM", Merge::OlderQuote},
        {"a year earlier", "\"4/4/2004\"", "IBM", Merge::OlderQuote},
        {"placeholder date", "\"N/A\"", "IBM", Merge::NoQuoteDate},
        {"no date at all", "", "IBM", Merge::NoQuoteDate},
        {"month 13", "\"13/1/2005\"", "IBM", Merge::NoQuoteDate},
        {"symbol not in the file", "\"4/4/2005\"", "MSFT", Merge::NoQuote},
        {"no quote file", nullptr, "IBM", Merge::NoQuote},
    };
    for (const auto& c : cases) {
        MergeFolder f(kHistory, c.date != nullptr ? std::optional(ChartQuoteFile(c.symbol, c.date)) : std::nullopt);
        const std::string& path = f.path;
        const CStockData& data = f.data;
        ASSERT_EQ(data.m_records.size(), 2u);
        // The decision from memory, on the row found in the quote file's bytes, is the file form's.
        CQuoteRow row;
        row.FindSymbolIn(c.date != nullptr ? ReadFileBytes(f.quoteFile) : "", "IBM");
        EXPECT_EQ(crv::DecideLatestQuote(data, row), c.outcome) << c.name;

        const crv::QuoteMergeResult result = f.Append();
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(data.m_records.size(), 2u) << c.name; // memory is never changed
        if (c.outcome != Merge::Merged) {
            EXPECT_EQ(ReadFileBytes(path), kHistory) << c.name;
            continue;
        }
        // Header, the quote's line, then every accepted line re-formatted; CR LF ends.
        // Two decimals at least; a price with a third keeps it rather than be rounded.
        const std::string expected = std::string(kHeader) + "\r\n" +
                                     "4-Apr-05,91.50,91.80,90.60,91.04,5000,91.04\r\n"
                                     "1-Apr-05,25.50,26.00,25.25,25.75,1200,25.75\r\n"
                                     "31-Mar-05,25.126,25.60,24.90,25.40,1100,25.30\r\n";
        EXPECT_EQ(ReadFileBytes(path), expected) << c.name;
        EXPECT_EQ(crv::MergedHistoryBytes(kHeader, crv::RecordFromQuoteRow(row), data), expected) << c.name;
        const CStockData merged(path);
        ASSERT_EQ(merged.m_records.size(), 3u);
        EXPECT_EQ(merged.GetLatestDateText(), "04/04/05");
    }
}

TEST(AppendLatestQuote, OrdersTwoDigitYearsAcrossTheCentury)
{
    const struct {
        const char* newest; // newest history line's date
        const char* quoteDate;
        Merge outcome;
    } cases[] = {
        {"31-Dec-99", "\"1/3/2000\"", Merge::Merged},        // 99 is 1999
        {"3-Jan-00", "\"12/31/1999\"", Merge::OlderQuote},   // 00 is 2000
        {"2-Jan-49", "\"1/3/2049\"", Merge::Merged},         // 49 is 2049
        {"4-Jan-50", "\"1/5/1950\"", Merge::Merged},         // 50 is 1950
        {"4-Jan-50", "\"1/5/2050\"", Merge::Merged},         // 2050 is later than 1950
        {"4-Jan-05", "\"1/4/1905\"", Merge::AlreadyPresent}, // same day modulo 100
    };
    for (const auto& c : cases) {
        MergeFolder f(std::string(kHeader) + "\n" + c.newest + ",1,1,1,1,1,1\n", ChartQuoteFile("X", c.quoteDate),
                      "x.stk");
        ASSERT_EQ(f.data.m_records.size(), 1u) << c.newest;
        EXPECT_EQ(f.Append().outcome, c.outcome) << c.newest << " " << c.quoteDate;
    }
}

TEST(AppendLatestQuote, AnEmptyHistoryOrAVanishedFileIsLeftAlone)
{
    TempDir dir;
    dir.Write("cquotes.csv", ChartQuoteFile("IBM", "\"4/4/2005\""));
    const std::string headerOnly = dir.Write("ibm.stk", std::string(kHeader) + "\n");
    CStockData empty(headerOnly);
    // With no record there is no newest day to compare with, so even a good quote is not added.
    EXPECT_EQ(crv::AppendLatestQuote(empty, dir.File("cquotes.csv")).outcome, Merge::NoRecords);
    // This check has to come before the next step, which writes a full history under the same
    // name, ibm.stk.
    EXPECT_EQ(ReadFileBytes(headerOnly), std::string(kHeader) + "\n");

    // The file disappears between loading and merging: nothing is created.
    const std::string path = dir.Write("ibm.stk", kHistory);
    // The records are loaded while the file still exists. The merge can then decide from memory
    // that the quote is newer, and it fails only when it comes to the file.
    CStockData data(path);
    std::filesystem::remove(path);
    const crv::QuoteMergeResult result = crv::AppendLatestQuote(data, dir.File("cquotes.csv"));
    EXPECT_EQ(result.outcome, Merge::WriteFailed);
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AppendLatestQuote, AFailedReplaceLeavesTheOldFile)
{
    TempDir dir;
    dir.Write("cquotes.csv", ChartQuoteFile("IBM", "\"4/4/2005\""));
    const std::string path = dir.Write("ibm.stk", kHistory);
    CStockData data(path);
    // The history's path now names a folder: it can be read as no file and not replaced.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // A file inside keeps the folder from being empty, so even a plain remove of that path would
    // fail. It also shows afterwards that the folder's content was not touched.
    dir.Write("ibm.stk/keep", "kept");
    const crv::QuoteMergeResult result = crv::AppendLatestQuote(data, dir.File("cquotes.csv"));
    EXPECT_EQ(result.outcome, Merge::WriteFailed);
    EXPECT_EQ(ReadFileBytes(dir.File("ibm.stk/keep")), "kept");
}

TEST(AppendLatestQuote, UsesTheChartQuoteFileOfTheCurrentDirectoryByDefault)
{
    TempDir dir;
    const std::string path = dir.Write("ibm.stk", kHistory);
    dir.Write("cquotes.csv", ChartQuoteFile("IBM", "\"4/4/2005\""));
    // The current directory belongs to the whole process. It is put back before the outcome is
    // checked, and no ASSERT stands in between that could leave the test early and let later tests
    // run in this folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    CStockData data(path);
    const Merge outcome = crv::AppendLatestQuote(data).outcome;
    std::filesystem::current_path(previous);
    EXPECT_EQ(outcome, Merge::Merged);
}

namespace {

// A chart quote line of IBM dated 4 April 2005 with the given open, high, low, last and volume texts.
std::string ChartQuoteWith(const std::string& open, const std::string& high, const std::string& low,
                           const std::string& last, const std::string& volume)
{
    // The parameters come as open, high, low, last and volume, but the line has the last trade
    // first, right after the symbol. The positions are those of ChartQuoteFile, so a text such as
    // N/A replaces one value without moving the others.
    return "\r\n\"IBM\"," + last + ",-0.26," + open + ",," + high + "," + low + ",,,,," + volume + ",,,\"4/4/2005\"";
}

// Each record's values as the file keeps them, for comparing two loads of a history.
std::vector<std::string> Days(const CStockData& data)
{
    // Comparing the formatted lines rather than the numbers makes a price that the rewrite rounded
    // equal to the unrounded one still in memory.
    std::vector<std::string> days;
    for (const CStockRecord& record : data.m_records)
        days.push_back(record.FormatCsvLine());
    return days;
}

} // namespace

// The quote's line and every rewritten line have the columns of the file's header, so
// that every day loads again after the merge.
TEST(AppendLatestQuote, KeepsTheColumnsOfTheFile)
{
    const struct {
        const char* name;
        std::string history; // header and one day, 1 April 2005
        std::string merged;  // the file after the merge of the quote of 4 April 2005; "": not compared
    } cases[] = {
        {"the service's seven columns",
         "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Apr-05,25.5,26,25.25,25.75,1200,25.7\n",
         "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n4-Apr-05,91.50,91.80,90.60,91.04,5000,91.04\r\n"
         "1-Apr-05,25.50,26.00,25.25,25.75,1200,25.70\r\n"},
        {"no Volume column", "Date,Open,High,Low,Close,Adj. Close*\n1-Apr-05,25.5,26,25.25,25.75,25.7\n",
         "Date,Open,High,Low,Close,Adj. Close*\r\n4-Apr-05,91.50,91.80,90.60,91.04,91.04\r\n"
         "1-Apr-05,25.50,26.00,25.25,25.75,25.70\r\n"},
        {"no adjusted close", "Date,Open,High,Low,Close,Volume\n1-Apr-05,25.5,26,25.25,25.75,1200\n",
         "Date,Open,High,Low,Close,Volume\r\n4-Apr-05,91.50,91.80,90.60,91.04,5000\r\n"
         "1-Apr-05,25.50,26.00,25.25,25.75,1200\r\n"},
        {"prices only", "Date,Open,High,Low,Close\n1-Apr-05,25.5,26,25.25,25.75\n",
         "Date,Open,High,Low,Close\r\n4-Apr-05,91.50,91.80,90.60,91.04\r\n1-Apr-05,25.50,26.00,25.25,25.75\r\n"},
        {"close and volume, in the header's own order", "Volume,Date,Close\n1-Apr-05,25.75,1200\n",
         "Volume,Date,Close\r\n4-Apr-05,91.04,5000\r\n1-Apr-05,25.75,1200\r\n"},
        {"the index fixture", ReadFileBytes(FixturePath("stk/spx-no-volume.stk")), ""},
    };
    for (const auto& c : cases) {
        // The fixture's newest day is 14 December 2026.
        MergeFolder f(c.history, ChartQuoteFile("IBM", c.merged.empty() ? "\"12/15/2026\"" : "\"4/4/2005\""));
        const std::string& path = f.path;
        const CStockData& data = f.data;
        ASSERT_FALSE(data.m_records.empty()) << c.name;
        ASSERT_EQ(f.Append().outcome, Merge::Merged) << c.name;
        if (!c.merged.empty()) {
            EXPECT_EQ(ReadFileBytes(path), c.merged) << c.name;
        }

        // Every day loads again: the quote's on top, the old ones as they were.
        const CStockData after(path);
        ASSERT_EQ(after.m_records.size(), data.m_records.size() + 1) << c.name;
        std::vector<std::string> old = Days(after);
        old.erase(old.begin());
        EXPECT_EQ(old, Days(data)) << c.name;
        EXPECT_DOUBLE_EQ(after.m_records[0].m_close, 91.04) << c.name;
    }
}

// A quote that cannot make a day of the file's columns leaves the file as it was: its
// missing values would be written as zeros, and the loader drops such a line.
TEST(AppendLatestQuote, LeavesTheFileAloneForAQuoteWithoutItsValues)
{
    const char kFull[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Apr-05,25.5,26,25.25,25.75,1200,25.75\n";
    const char kCloseOnly[] = "Date,Close\n1-Apr-05,25.75\n";
    const struct {
        const char* name;
        const char* history;
        std::string quote;
        Merge outcome;
    } cases[] = {
        {"open, high and low N/A", kFull, ChartQuoteWith("N/A", "N/A", "N/A", "91.04", "5000"), Merge::UnsoundQuote},
        {"only the open N/A", kFull, ChartQuoteWith("N/A", "91.80", "90.60", "91.04", "5000"), Merge::UnsoundQuote},
        {"no last trade", kFull, ChartQuoteWith("91.50", "91.80", "90.60", "N/A", "5000"), Merge::UnsoundQuote},
        {"an empty low", kFull, ChartQuoteWith("91.50", "91.80", "", "91.04", "5000"), Merge::UnsoundQuote},
        {"volume N/A", kFull, ChartQuoteWith("91.50", "91.80", "90.60", "91.04", "N/A"), Merge::UnsoundQuote},
        {"a zero open", kFull, ChartQuoteWith("0.00", "91.80", "90.60", "91.04", "5000"), Merge::UnsoundQuote},
        // Written with its three decimals, not as 0.00: the day loads again.
        {"a price below a cent", kFull, ChartQuoteWith("0.004", "91.80", "90.60", "91.04", "5000"), Merge::Merged},
        {"a negative price", kFull, ChartQuoteWith("-1.5", "91.80", "90.60", "91.04", "5000"), Merge::UnsoundQuote},
        {"a volume of 0", kFull, ChartQuoteWith("91.50", "91.80", "90.60", "91.04", "0"), Merge::Merged},
        {"N/A in columns the file lacks", kCloseOnly, ChartQuoteWith("N/A", "N/A", "N/A", "91.04", "N/A"),
         Merge::Merged},
        {"no last trade in a file of closes", kCloseOnly, ChartQuoteWith("91.50", "91.80", "90.60", "N/A", "5000"),
         Merge::UnsoundQuote},
    };
    for (const auto& c : cases) {
        MergeFolder f(c.history, c.quote);
        ASSERT_EQ(f.data.m_records.size(), 1u) << c.name;
        EXPECT_EQ(f.Append().outcome, c.outcome) << c.name;
        if (c.outcome != Merge::Merged) {
            EXPECT_EQ(ReadFileBytes(f.path), c.history) << c.name;
            continue;
        }
        const CStockData after(f.path);
        ASSERT_EQ(after.m_records.size(), 2u) << c.name;
        EXPECT_EQ(after.GetLatestDateText(), "04/04/05") << c.name;
    }
}
