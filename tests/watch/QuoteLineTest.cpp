/*
 * Checks both ends of a quote download: the request path built from a list of symbols, and the
 * conversion of the server's comma-separated answer into the lines of a quote file. The answers
 * arrive in a different field order per layout, and the converted lines put each value at the
 * fixed position where CQuoteRow looks for it. One test therefore feeds a converted line straight
 * into CQuoteRow.
 */
#include "watch/QuoteLine.h"
#include "watch/QuoteRequest.h"
#include "watch/QuoteRow.h"

#include <gtest/gtest.h>

using crv::QuoteLayout;

TEST(QuoteLine, ConvertsEachKindOfAnswerLine)
{
    // In the Basic layout the price stays at position 2, the change moves from 5 to 3 and the last
    // number from 9 to 12, with date and time dropped. Chart adds the date at position 15. Unused
    // positions stay empty, so a line has 12, 15 or 18 fields however short the answer is.
    const char basic[] = "\"IBM\",80.10,\"4/1/2005\",\"4:00pm\",-0.20,80.30,80.90,79.80,900";
    const struct {
        const char* answer;
        QuoteLayout layout;
        const char* line;
    } cases[] = {
        {basic, QuoteLayout::Basic, "\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900"},
        {basic, QuoteLayout::Chart, "\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900,,,\"4/1/2005\""},
        {"\"MSFT\",\"4:00pm\",25.10,\"+0.10\",\"+0.40%\",25.09,25.11", QuoteLayout::RealTime,
         "\"MSFT\",25.10,+0.10,,,,,,,,,,,,4:00pm,+0.40%,25.09,25.11"},
        // Short answers give empty fields, never a crash.
        {"\"X\"", QuoteLayout::Basic, "\"X\",,,,,,,,,,,"},
        {"", QuoteLayout::RealTime, ",,,,,,,,,,,,,,,,,"},
        {"\"X\",1", QuoteLayout::Chart, "\"X\",1,,,,,,,,,,,,,"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::QuoteLineFromAnswer(c.answer, c.layout), c.line) << c.answer;
}

TEST(QuoteLine, TheRealTimeLineHasTwelveCommasBetweenChangeAndDate)
{
    const std::string line =
        crv::QuoteLineFromAnswer("\"MSFT\",\"4:00pm\",25.10,\"+0.10\",\"+0.40%\",25.09,25.11", QuoteLayout::RealTime);
    const std::size_t change = line.find("+0.10");
    const std::size_t date = line.find("4:00pm");
    ASSERT_NE(change, std::string::npos);
    ASSERT_NE(date, std::string::npos);
    // The change is field 3 and the time field 15, so 12 commas lie between them. The 5 skips the
    // characters of "+0.10".
    EXPECT_EQ(line.substr(change + 5, date - change - 5), std::string(12, ','));

    CQuoteRow row("", std::string());
    row.ParseLine(line.c_str());
    EXPECT_EQ(row.m_quoteSymbol, "MSFT");
    // The values start at position 2 of the line, so position p is at index p - 2.
    EXPECT_EQ(row.m_values[15 - 2], "4:00pm");
    EXPECT_EQ(row.m_values[16 - 2], "+0.40%");
    EXPECT_EQ(row.m_values[17 - 2], "25.09");
    EXPECT_EQ(row.m_values[18 - 2], "25.11");
}

TEST(QuoteLine, UnquotedDropsOneQuoteAtEachEndWherePresent)
{
    // Only the outermost quotes go: a doubly quoted text keeps its inner pair, and a lone quote
    // gives an empty text.
    const struct {
        const char* field;
        const char* text;
    } cases[] = {{"\"a\"", "a"},         {"\"a", "a"}, {"a\"", "a"}, {"a", "a"},
                 {"\"\"a\"\"", "\"a\""}, {"\"", ""},   {"", ""},     {"\"\"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(crv::Unquoted(c.field), c.text) << c.field;
}

TEST(QuoteLine, AnswerBecomesAFileOfLinesEachAfterALineBreak)
{
    const std::string answer = "\"IBM\",80.10,\"4/1/2005\",\"4:00pm\",-0.20,80.30,80.90,79.80,900\r\n"
                               "\r\n"
                               "\"T\",20.00,\"4/1/2005\",\"4:00pm\",+0.10,19.90,20.10,19.80,1500\n";
    // The break comes before each line because CQuoteRow does not search the first line of a file.
    // Blank answer lines are skipped, and an answer without any content gives an empty file.
    const std::string file = crv::QuoteFileFromAnswer(answer, QuoteLayout::Basic);
    EXPECT_EQ(file, "\r\n\"IBM\",80.10,-0.20,80.30,,80.90,79.80,,,,,900"
                    "\r\n\"T\",20.00,+0.10,19.90,,20.10,19.80,,,,,1500");
    EXPECT_EQ(crv::QuoteFileFromAnswer("", QuoteLayout::Basic), "");
    EXPECT_EQ(crv::QuoteFileFromAnswer("\r\n\r\r\n", QuoteLayout::Chart), "");
}

TEST(QuoteRequest, JoinsTheSymbolsForTheServerAsked)
{
    const std::vector<std::string> symbols = {"IBM", "MSFT", "T"};
    EXPECT_EQ(crv::QuoteRequestPath(symbols, crv::QuoteServer::Basic),
              "/d/quotes.csv?s=IBM+MSFT+T&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_EQ(crv::QuoteRequestPath(symbols, crv::QuoteServer::RealTime),
              "/d/quotes.csv?s=IBM+MSFT+T&f=st5l9c6p4b1a3&e=.csv");
    EXPECT_EQ(crv::QuoteRequestPath({}, crv::QuoteServer::Basic), "/d/quotes.csv?s=&f=sl1d1t1c1ohgv&e=.csv");
}

TEST(QuoteRequest, SymbolsCannotAddParametersOrChangeThePath)
{
    // A plus sign separates symbols in the path, so one inside a symbol has to become %2B.
    // Letters, dots, hyphens, underscores and tildes pass unchanged; a byte outside ASCII is
    // encoded as that single byte.
    const struct {
        const char* symbol;
        const char* encoded;
    } cases[] = {
        {"BRK.B", "BRK.B"}, {"^GSPC", "%5EGSPC"}, {"A&f=x", "A%26f%3Dx"}, {"A B", "A%20B"},     {"a+b", "a%2Bb"},
        {"../x", "..%2Fx"}, {"#?", "%23%3F"},     {"\xE9", "%E9"},        {"x-y_z~", "x-y_z~"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::EncodeQuerySymbol(c.symbol), c.encoded) << c.symbol;
    EXPECT_EQ(crv::QuoteRequestPath({"A&B", "C"}, crv::QuoteServer::Basic),
              "/d/quotes.csv?s=A%26B+C&f=sl1d1t1c1ohgv&e=.csv");
}
