#include "download/QuoteService.h"
#include "download/HistoryDownload.h"
#include "settings/MemoryProfile.h"

#include <gtest/gtest.h>

using namespace crv;

namespace {

// The expected text is only the part after the question mark; the test puts the fixed address in
// front of it.
struct HistoryUrlCase {
    const char* symbol;
    RequestDate today;
    const char* expectedQuery;
};

void PrintTo(const HistoryUrlCase& c, std::ostream* out)
{
    *out << c.symbol << " " << c.today.year << "-" << c.today.month << "-" << c.today.day;
}

class HistoryUrl : public ::testing::TestWithParam<HistoryUrlCase> {};

// The range runs from the same day two years earlier to today, and months count from 0. For 4
// April 2005 the start is a=3, b=4, c=2003 and the end is d=3, e=4, f=2005; December becomes 11.
TEST_P(HistoryUrl, IsBuiltFromTheDayWithAZeroBasedMonthAndAnEncodedSymbol)
{
    const QuoteService service("http://quotes.example:8642");
    EXPECT_EQ(service.HistoryUrl(GetParam().symbol, GetParam().today),
              std::string("http://quotes.example:8642/table.csv?") + GetParam().expectedQuery);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryUrl,
    ::testing::Values(HistoryUrlCase{"IBM", {2005, 4, 4}, "s=IBM&a=3&b=4&c=2003&d=3&e=4&f=2005&g=d&ignore=.csv"},
                      // 29 February two years back does not exist; the service is asked for it as it is.
                      HistoryUrlCase{"IBM", {2008, 2, 29}, "s=IBM&a=1&b=29&c=2006&d=1&e=29&f=2008&g=d&ignore=.csv"},
                      HistoryUrlCase{"msft", {2005, 1, 5}, "s=msft&a=0&b=5&c=2003&d=0&e=5&f=2005&g=d&ignore=.csv"},
                      HistoryUrlCase{"T", {2010, 12, 31}, "s=T&a=11&b=31&c=2008&d=11&e=31&f=2010&g=d&ignore=.csv"},
                      // A symbol cannot add keys or change the path.
                      HistoryUrlCase{"^SPX", {2005, 1, 5}, "s=%5ESPX&a=0&b=5&c=2003&d=0&e=5&f=2005&g=d&ignore=.csv"},
                      HistoryUrlCase{
                          "A&B=1", {2005, 1, 5}, "s=A%26B%3D1&a=0&b=5&c=2003&d=0&e=5&f=2005&g=d&ignore=.csv"},
                      HistoryUrlCase{"BRK.B", {2005, 1, 5}, "s=BRK.B&a=0&b=5&c=2003&d=0&e=5&f=2005&g=d&ignore=.csv"}));

TEST(QuoteService, QuoteRequestsGoToTheirOwnEndpointsWithPlusBetweenSymbols)
{
    // The arguments are the history, basic and real-time addresses, in this order. The last one
    // differs from the others, so a mixed-up server choice is visible.
    const QuoteService service("http://basic.example/", "http://basic.example", "http://realtime.example:81");
    const std::vector<std::string> symbols{"IBM", "MSFT", "T"};
    EXPECT_EQ(service.QuotesUrl(symbols, QuoteServer::Basic),
              "http://basic.example/d/quotes.csv?s=IBM+MSFT+T&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_EQ(service.QuotesUrl(symbols, QuoteServer::RealTime),
              "http://realtime.example:81/d/quotes.csv?s=IBM+MSFT+T&f=st5l9c6p4b1a3&e=.csv");
    // A plain plus sign separates the symbols, so one inside a symbol has to be sent as %2B;
    // otherwise A+B would be read as the two symbols A and B.
    EXPECT_EQ(service.QuotesUrl({"^SPX", "A+B"}, QuoteServer::Basic),
              "http://basic.example/d/quotes.csv?s=%5ESPX+A%2BB&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_EQ(service.QuotesUrl({}, QuoteServer::Basic), "http://basic.example/d/quotes.csv?s=&f=sl1d1t1c1ohgv&e=.csv");
}

TEST(QuoteService, BaseUrlsComeFromTheProfileWithTheSimulatorAsDefault)
{
    crv::MemoryProfile profile;
    const QuoteService defaults = QuoteService::FromProfile(profile);
    EXPECT_EQ(defaults.HistoryBase(), "http://127.0.0.1:8642");
    EXPECT_EQ(defaults.BasicBase(), "http://127.0.0.1:8642");
    EXPECT_EQ(defaults.RealTimeBase(), "http://127.0.0.1:8642");

    profile.WriteString("Quote Service", "Basic", "");
    EXPECT_EQ(QuoteService::FromProfile(profile).BasicBase(), "http://127.0.0.1:8642");

    profile.WriteString("Quote Service", "History", "https://history.example/");
    profile.WriteString("Quote Service", "Basic", "http://basic.example");
    profile.WriteString("Quote Service", "Real Time", "http://rt.example:9000");
    const QuoteService configured = QuoteService::FromProfile(profile);
    EXPECT_EQ(configured.HistoryUrl("IBM", {2005, 4, 4}),
              "https://history.example/table.csv?s=IBM&a=3&b=4&c=2003&d=3&e=4&f=2005&g=d&ignore=.csv");
    EXPECT_EQ(configured.QuotesUrl({"IBM"}, QuoteServer::Basic),
              "http://basic.example/d/quotes.csv?s=IBM&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_EQ(configured.QuotesUrl({"IBM"}, QuoteServer::RealTime),
              "http://rt.example:9000/d/quotes.csv?s=IBM&f=st5l9c6p4b1a3&e=.csv");
}

TEST(HistoryAnswer, SymbolsThatCouldNameAFileElsewhereAreNotSafe)
{
    // Dots, hyphens, a caret and a comma inside a symbol are accepted. So are bytes above 7F: the
    // last entry ends with the two UTF-8 bytes of an accented letter.
    for (const char* safe : {"IBM", "^SPX", "BRK.B", "BRK-B", "0700.HK", "ibm", "a,b", "x\xC3\xA9"})
        EXPECT_TRUE(IsSafeSymbol(safe)) << safe;
    // The symbol becomes part of a file name, so the names for the current and parent folder, path
    // separators and control characters, including 7F, are refused.
    for (const char* unsafe : {"", ".", "..", "../x", "a/b", "a\\b", "C:\\x", "a\tb", "a\nb", "a\x7F"})
        EXPECT_FALSE(IsSafeSymbol(unsafe)) << unsafe;
}

TEST(HistoryAnswer, OnlyAFirstLineNamingDateAndCloseIsHistory)
{
    EXPECT_TRUE(LooksLikeHistory("Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Apr-05,1,2,3,4,5,6\n"));
    EXPECT_TRUE(LooksLikeHistory("Date,Open,High,Low,Close,Volume,Adj. Close*\r\n"));
    // The first line may also be the whole text, with no line end after it.
    EXPECT_TRUE(LooksLikeHistory("Date,Close"));
    // The column names do occur in this first line, but within markup, so merely searching for the
    // text would not be enough.
    EXPECT_FALSE(LooksLikeHistory("<html><head><title>Date,Close</title></head></html>"));
    // Close stands on the second line here and does not count.
    EXPECT_FALSE(LooksLikeHistory("Date,Open,High,Low\nClose"));
    EXPECT_FALSE(LooksLikeHistory(""));
}

TEST(HistoryAnswer, AZeroByteEndsTheFirstLineAsTheLoaderReadsIt)
{
    // The loader sees only "Date,Op" of this header and would load no day from it, so
    // it must not replace a cached history.
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the literal. Passed as a plain C string, the text would
    // end at the zero byte and the test would not cover what follows it.
    EXPECT_FALSE(LooksLikeHistory("Date,Op\0igh,Low,Close,Volume\n1-Apr-05,1,2,3,4,5\n"sv));
    EXPECT_FALSE(LooksLikeHistory("Date,\0,Close\n"sv));
    // A zero byte after the first line makes no difference, since only that line is examined.
    EXPECT_TRUE(LooksLikeHistory("Date,Close\n1-Apr-05,\0\n"sv));
}

} // namespace
