/*
 * Checks how one symbol's line is found in a quote file and split into a symbol and 17 text
 * values. Lookup goes through the lines after the first one, parses them and stops at the first
 * whose symbol matches; the same search is run on a file and on bytes in memory. An empty
 * m_quoteSymbol marks a lookup that found nothing. The time of the quote comes from the file
 * itself, not from the line.
 */
#include "watch/QuoteRow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace std::string_literals;

namespace {

const char kIbmLine[] = "\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900";

// Builds the expected values from their positions in the line, where the symbol is position 1.
// Positions must lie in 2 to 18, since 2 maps to index 0 and 18 to index 16; those not listed stay
// empty.
std::array<std::string, 17> Values(std::initializer_list<std::pair<int, const char*>> byPosition)
{
    std::array<std::string, 17> values;
    for (const auto& [position, text] : byPosition)
        values[static_cast<std::size_t>(position - 2)] = text;
    return values;
}

// Runs the body with the current directory switched to dir.
class CurrentDirectory {
public:
    // The current directory belongs to the whole process, so the destructor puts the previous one
    // back, also when a test returns early.
    explicit CurrentDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

} // namespace

TEST(QuoteRow, FindsTheIbmLineOfABasicQuoteFile)
{
    TempDir dir;
    // The leading line break makes the first line empty, which puts the IBM line where the lookup
    // searches.
    const std::string path = dir.Write("quotes.csv", std::string("\r\n") + kIbmLine);
    const CQuoteRow row("IBM", path);
    EXPECT_EQ(row.m_quoteSymbol, "IBM");
    EXPECT_EQ(row.m_values,
              Values({{2, "80.10"}, {3, "-0.20"}, {4, "80.30"}, {6, "80.90"}, {7, "79.80"}, {12, "900"}}));
}

TEST(QuoteRow, LookupCases)
{
    TempDir dir;
    const struct {
        const char* name;
        // A std::string rather than a char pointer, because two cases hold zero bytes that would
        // otherwise cut the content short.
        std::string file;
        const char* symbol;
        bool found;
        const char* last;
    } cases[] = {
        {"first line is never a quote", std::string(kIbmLine) + "\r\n\"MSFT\",25.10", "IBM", false, ""},
        {"line after the first", std::string(kIbmLine) + "\r\n\"MSFT\",25.10", "MSFT", true, "25.10"},
        {"lower-case symbol in the file", "\r\n\"ibm\",81.00", "IBM", true, "81.00"},
        {"lookup is case-sensitive", "\r\n\"ibm\",81.00", "ibm", false, ""},
        {"symbol not in the file", std::string("\r\n") + kIbmLine, "MSFT", false, ""},
        {"first of two lines wins", "\n\"T\",1.00\n\"T\",2.00", "T", true, "1.00"},
        {"lone CR line ends", "\r\"A\",1.00\r\"T\",3.00\r", "T", true, "3.00"},
        {"any wrapping characters", "\r\n'brk.b',5.00", "BRK.B", true, "5.00"},
        {"empty file", "", "IBM", false, ""},
        {"an empty symbol is never found", "\r\n\"\",1.00\r\nX,2.00", "", false, ""},
        {"no line end after the last line", "\n\"A\",1.00\n\"T\",4.00", "T", true, "4.00"},
        {"a zero byte ends the line's fields", "\n\"T\",5.00\0,9\n"s, "T", true, "5.00"},
        {"a zero byte in the symbol's field", "\n\"T\0\",5.00\n\"T\",6.00"s, "T", true, "6.00"},
    };
    // Symbols from the file are upper-cased but the one asked for is not, so "ibm" finds nothing
    // even where the file has it. The first and last characters of the symbol field are dropped
    // whatever they are, so a bare X becomes empty, yet asking for an empty symbol still fails.
    for (const auto& c : cases) {
        // The file reader and the parser of bytes in memory find the same.
        const std::string path = dir.Write("q.csv", c.file);
        const CQuoteRow row(c.symbol, path);
        CQuoteRow parsed;
        EXPECT_EQ(parsed.FindSymbolIn(c.file, c.symbol), c.found) << c.name;
        // The cast gives both pointers one type, which the braced list needs.
        for (const CQuoteRow* found : {&row, static_cast<const CQuoteRow*>(&parsed)}) {
            EXPECT_EQ(!found->m_quoteSymbol.empty(), c.found) << c.name;
            EXPECT_EQ(found->m_values[0], c.last) << c.name;
        }
        EXPECT_EQ(parsed.m_values, row.m_values) << c.name;
    }
}

TEST(QuoteRow, ANotFoundLookupClearsAnEarlierRow)
{
    TempDir dir;
    const std::string path = dir.Write("quotes.csv", std::string("\r\n") + kIbmLine);
    CQuoteRow row("IBM", path);
    ASSERT_EQ(row.m_quoteSymbol, "IBM");
    // The failed lookup has to clear the symbol and all values, or the row would still show IBM's
    // prices.
    EXPECT_FALSE(row.FindSymbol("MSFT"));
    EXPECT_EQ(row.m_quoteSymbol, "");
    EXPECT_EQ(row.m_values, Values({}));
}

TEST(QuoteRow, SplitsSymbolSeventeenValuesAndKeepsCommasInTheLastField)
{
    // Splitting stops after 18 fields, so the last one takes the rest of the line, commas
    // included. The symbol loses one character at each end and is upper-cased: "abc" gives "B",
    // while "ab" and "X" leave nothing.
    const struct {
        const char* line;
        const char* symbol;
        std::array<std::string, 17> values;
    } cases[] = {
        {"\"X\",2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,a,b",
         "X",
         {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18,a,b"}},
        {"\"msft\",25.10,+0.10,,,,,,,,,,,,4:00pm,+0.40%,25.09,25.11", "MSFT",
         Values({{2, "25.10"}, {3, "+0.10"}, {15, "4:00pm"}, {16, "+0.40%"}, {17, "25.09"}, {18, "25.11"}})},
        {"\"T\"", "T", Values({})},
        {"X,1", "", Values({{2, "1"}})},
        {"", "", Values({})},
        {"ab", "", Values({})},
        {"abc,\"1\"", "B", Values({{2, "\"1\""}})}, // only the symbol is unwrapped
    };
    for (const auto& c : cases) {
        // An empty symbol and path give a row to parse into, so the values come from ParseLine
        // alone.
        CQuoteRow row("", std::string());
        row.ParseLine(c.line);
        EXPECT_EQ(row.m_quoteSymbol, c.symbol) << c.line;
        EXPECT_EQ(row.m_values, c.values) << c.line;
    }
}

TEST(QuoteRow, QuoteTimeIsTheFileTimeAndAMissingFileFindsNothing)
{
    TempDir dir;
    const std::string path = dir.Write("quotes.csv", std::string("\r\n") + kIbmLine);
    // 1 April 2005, 16:05 UTC.
    const std::chrono::sys_seconds written{std::chrono::seconds{1112371500}};
    // Sets the modification time explicitly, so the expected value does not depend on when the
    // test runs. The row reports it as seconds since 1970 in UTC.
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));
    const CQuoteRow row("IBM", path);
    EXPECT_EQ(row.m_quoteTime, 1112371500);
    // A symbol the file does not hold still gives the file's time.
    EXPECT_EQ(CQuoteRow("MSFT", path).m_quoteTime, 1112371500);

    const CQuoteRow missing("IBM", dir.File("none.csv"));
    EXPECT_EQ(missing.m_quoteSymbol, "");
    // Time 0 tells a missing file apart from a file that lacks the symbol, which still reports its
    // own time.
    EXPECT_EQ(missing.m_quoteTime, 0);
}

TEST(QuoteRow, WatchAndChartRowsReadTheirFilesInTheCurrentDirectory)
{
    TempDir dir;
    dir.Write("quotes.csv", "\r\n\"IBM\",1.00");
    dir.Write("cquotes.csv", "\r\n\"IBM\",2.00");
    // Must come before the rows, which open their files by relative name. Being declared after
    // dir, it is destroyed first, so the process has left the directory before dir goes away.
    const CurrentDirectory inside(dir.Path());
    const CQuoteRow watch("IBM");
    // The tag argument selects the chart file. The two files hold different prices for the same
    // symbol, so a row reading the wrong one would be noticed.
    const CQuoteRow chart("IBM", CQuoteRow::ForCharts{});
    EXPECT_EQ(watch.m_quoteFile, "quotes.csv");
    EXPECT_EQ(watch.m_values[0], "1.00");
    EXPECT_EQ(chart.m_quoteFile, "cquotes.csv");
    EXPECT_EQ(chart.m_values[0], "2.00");
}
