#include "download/AlphaVantageAnswers.h"
#include "download/Provider.h"
#include "download/QuoteService.h"
#include "download/StooqAnswers.h"
#include "download/YahooAnswers.h"
#include "pricehistory/HistoryCacheText.h"
#include "pricehistory/StockData.h"
#include "watch/QuoteLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace crv;

CStockData LoadCacheText(const HistoryAnswer& answer)
{
    CStockData data;
    data.ParseBytes(HistoryCacheText(answer.days, answer.columns), CStockData::ParseMode::Construct);
    return data;
}

Provider Make(DataProvider kind, int years = 2, std::string key = "")
{
    return Provider({kind, "http://127.0.0.1:9", std::move(key), years});
}

const RequestDate kToday{2025, 6, 12};

} // namespace

TEST(StooqSymbol, LowerCaseWithTheAmericanSuffixForBareSymbols)
{
    const struct {
        const char* typed;
        const char* spelled;
    } cases[] = {{"IBM", "ibm.us"}, {"ibm", "ibm.us"},     {"BMW.DE", "bmw.de"},
                 {"^SPX", "^spx"},  {"BRK-B", "brk-b.us"}, {"ibm.us", "ibm.us"}};
    for (const auto& c : cases)
        EXPECT_EQ(StooqSymbol(c.typed), c.spelled) << c.typed;
}

TEST(ProviderRequests, EachServiceGetsItsOwnForm)
{
    const struct {
        DataProvider kind;
        int years;
        const char* key;
        const char* history;
    } cases[] = {
        {DataProvider::Stooq, 2, "K1", "http://127.0.0.1:9/q/d/l/?s=ibm.us&d1=20230612&d2=20250612&i=d&apikey=K1"},
        {DataProvider::Stooq, 5, "", "http://127.0.0.1:9/q/d/l/?s=ibm.us&d1=20200612&d2=20250612&i=d"},
        {DataProvider::Stooq, kAllHistory, "", "http://127.0.0.1:9/q/d/l/?s=ibm.us&d1=17000101&d2=20250612&i=d"},
        {DataProvider::AlphaVantage, 2, "K2",
         "http://127.0.0.1:9/query?function=TIME_SERIES_DAILY&symbol=IBM&outputsize=full&datatype=csv&apikey=K2"},
        // 12 June 2023 and 13 June 2025, midnight UTC.
        {DataProvider::Yahoo, 2, "",
         "http://127.0.0.1:9/v8/finance/chart/IBM?period1=1686528000&period2=1749772800&interval=1d"},
        // All: from 1 January 1900, before 1970.
        {DataProvider::Yahoo, kAllHistory, "",
         "http://127.0.0.1:9/v8/finance/chart/IBM?period1=-2208988800&period2=1749772800&interval=1d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.kind, c.years, c.key).HistoryUrl("ibm", kToday), c.history);

    const auto stooq = Make(DataProvider::Stooq).QuoteRequests({"IBM", "^spx"}, kToday);
    ASSERT_EQ(stooq.size(), 1u);
    EXPECT_EQ(stooq[0].url, "http://127.0.0.1:9/q/l/?s=ibm.us+%5Espx&f=sd2t2ohlcv&h&e=csv");
    const auto alpha = Make(DataProvider::AlphaVantage, 2, "K").QuoteRequests({"IBM", "MSFT"}, kToday);
    ASSERT_EQ(alpha.size(), 2u);
    EXPECT_EQ(alpha[1].url, "http://127.0.0.1:9/query?function=GLOBAL_QUOTE&symbol=MSFT&datatype=csv&apikey=K");
    EXPECT_EQ(alpha[1].symbols, std::vector<std::string>{"MSFT"});
    const auto yahoo = Make(DataProvider::Yahoo).QuoteRequests({"ibm"}, kToday);
    ASSERT_EQ(yahoo.size(), 1u);
    EXPECT_EQ(yahoo[0].url.rfind("http://127.0.0.1:9/v8/finance/chart/IBM?period1=", 0), 0u);
    EXPECT_NE(Make(DataProvider::Yahoo).UserAgent("Corvane").find("Mozilla/5.0"), std::string::npos);
    EXPECT_EQ(Make(DataProvider::Stooq).UserAgent("Corvane"), "Corvane");
}

TEST(MaskKeys, HidesEveryKeyValue)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"http://h/q?s=a&apikey=SECRET", "http://h/q?s=a&apikey=***"},
        {"http://h/q?apikey=SECRET&s=a", "http://h/q?apikey=***&s=a"},
        {"a APIKEY=x b apiKey=yy", "a APIKEY=*** b apiKey=***"},
        {"no key here", "no key here"},
        {"http://h/q?apikey=", "http://h/q?apikey=***"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskKeys(c.text), c.shown);
}

// Alpha Vantage's rate-limit answer quotes the key itself in its words.
TEST(MaskKeys, TheProviderHidesItsOwnKeyInTheServicesWords)
{
    const Provider alpha = Make(DataProvider::AlphaVantage, 2, "K3yS3cret");
    const ServiceComplaint said =
        ReadAlphaVantageHistory("{\n    \"Information\": \"We have detected your API key as K3yS3cret and our "
                                "standard API rate limit is 25 requests per day.\"\n}",
                                200)
            .complaint;
    EXPECT_EQ(said.fault, ServiceFault::RateLimit);
    EXPECT_EQ(alpha.Conceal(said.said),
              "We have detected your API key as *** and our standard API rate limit is 25 requests per day.");
    EXPECT_EQ(alpha.Conceal("K3yS3cretK3yS3cret, apikey=other"), "******, apikey=***");
    EXPECT_EQ(Make(DataProvider::Yahoo).Conceal("no key at all"), "no key at all");
}

TEST(StooqHistory, OldestFirstCsvBecomesTheCacheTextNewestFirst)
{
    const HistoryAnswer answer = ReadStooqHistory("Date,Open,High,Low,Close,Volume\r\n"
                                                  "2025-06-10,170.1,171.2,169.5,170.9,1234567\r\n"
                                                  "2025-06-11,171,172.5,170.25,172.01,2345678\r\n"
                                                  "2025-06-31,1,1,1,1,1\r\n" // no such day
                                                  "2025-06-12,172,173,171,172.5,3456789\r\n",
                                                  200);
    EXPECT_FALSE(answer.complaint);
    EXPECT_FALSE(answer.columns.adjClose);
    EXPECT_EQ(HistoryCacheText(answer.days, answer.columns), "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n"
                                                             "12-Jun-25,172,173,171,172.5,3456789,172.5\r\n"
                                                             "11-Jun-25,171,172.5,170.25,172.01,2345678,172.01\r\n"
                                                             "10-Jun-25,170.1,171.2,169.5,170.9,1234567,170.9\r\n");
    // An index without volumes.
    const HistoryAnswer index = ReadStooqHistory("Date,Open,High,Low,Close\n1949-12-30,16.7,16.8,16.6,16.76\n", 200);
    const CStockData data = LoadCacheText(index);
    ASSERT_EQ(data.m_records.size(), 1u);
    EXPECT_EQ(data.m_records[0].m_year, 1949);
    EXPECT_EQ(data.m_hasVolume, 0);
}

TEST(StooqHistory, RefusalsAreToldApart)
{
    const struct {
        const char* body;
        long status;
        ServiceFault fault;
    } cases[] = {
        {"Exceeded the daily hits limit", 200, ServiceFault::RateLimit},
        {"No data", 200, ServiceFault::UnknownSymbol},
        {"Date,Open,High,Low,Close,Volume\r\n", 200, ServiceFault::UnknownSymbol},
        {"Invalid apikey", 200, ServiceFault::KeyRejected},
        {"<html>Service Unavailable</html>", 503, ServiceFault::ServiceDown},
        {"<html>hello</html>", 200, ServiceFault::Unreadable},
        {"", 200, ServiceFault::Unreadable},
    };
    for (const auto& c : cases) {
        const HistoryAnswer answer = ReadStooqHistory(c.body, c.status);
        EXPECT_EQ(answer.complaint.fault, c.fault) << c.body;
        EXPECT_TRUE(answer.days.empty()) << c.body;
    }
    EXPECT_EQ(ReadStooqHistory("Exceeded the daily hits limit\r\n", 200).complaint.said,
              "Exceeded the daily hits limit");
}

TEST(StooqQuotes, EachSymbolAskedGetsItsLineOrAnEmptyQuote)
{
    const QuotesAnswer answer = ReadStooqQuotes("Symbol,Date,Time,Open,High,Low,Close,Volume\r\n"
                                                "IBM.US,2025-06-12,22:00:09,170.5,172,169.75,171.25,3456789\r\n"
                                                "ZZZ.US,N/D,N/D,N/D,N/D,N/D,N/D,N/D\r\n"
                                                "^SPX,2025-06-12,22:00:09,6000,6050,5990,6045.5,N/D\r\n",
                                                200, {"ibm", "zzz", "^SPX", "MSFT"});
    ASSERT_EQ(answer.quotes.size(), 4u);
    EXPECT_EQ(BasicAnswerLine(answer.quotes[0]),
              "\"IBM\",171.25,\"6/12/2025\",\"22:00:09\",N/A,170.50,172.00,169.75,3456789");
    EXPECT_EQ(BasicAnswerLine(answer.quotes[1]), "\"ZZZ\",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A");
    EXPECT_EQ(BasicAnswerLine(answer.quotes[2]),
              "\"^SPX\",6045.50,\"6/12/2025\",\"22:00:09\",N/A,6000.00,6050.00,5990.00,N/A");
    EXPECT_EQ(BasicAnswerLine(answer.quotes[3]), "\"MSFT\",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A");
    EXPECT_EQ(ReadStooqQuotes("Exceeded the daily hits limit", 200, {"IBM"}).complaint.fault, ServiceFault::RateLimit);
}

TEST(AlphaVantageHistory, NewestFirstCsvReadsBack)
{
    const HistoryAnswer answer = ReadAlphaVantageHistory("timestamp,open,high,low,close,volume\r\n"
                                                         "2025-06-12,172.0000,173.0000,171.0000,172.5000,3456789\r\n"
                                                         "2025-06-11,171.0000,172.5000,170.2500,172.0100,2345678\r\n",
                                                         200);
    EXPECT_FALSE(answer.complaint);
    const CStockData data = LoadCacheText(answer);
    ASSERT_EQ(data.m_records.size(), 2u);
    EXPECT_EQ(data.m_records[0].m_day, 12);
    EXPECT_EQ(data.m_records[1].m_close, 172.01);
    EXPECT_EQ(data.m_records[0].m_volume, 3456789);
    EXPECT_EQ(data.m_hasAdjClose, 1);
    EXPECT_EQ(data.m_records[1].m_adjClose, 172.01);
}

TEST(AlphaVantageHistory, JsonRefusalsAreToldApart)
{
    const struct {
        const char* body;
        ServiceFault fault;
    } cases[] = {
        {R"({"Information": "Thank you for using Alpha Vantage! Our standard API rate limit is 25 requests per day."})",
         ServiceFault::RateLimit},
        {R"({"Note": "Thank you for using Alpha Vantage! Our standard API call frequency is 5 calls per minute."})",
         ServiceFault::RateLimit},
        {R"({"Error Message": "Invalid API call. Please retry or visit the documentation for TIME_SERIES_DAILY."})",
         ServiceFault::UnknownSymbol},
        {R"({"Error Message": "the parameter apikey is invalid or missing."})", ServiceFault::KeyRejected},
        {R"({"Information": "Please provide a valid API key."})", ServiceFault::KeyRejected},
        {"{}", ServiceFault::UnknownSymbol},
        {"{not json", ServiceFault::Unreadable},
    };
    for (const auto& c : cases) {
        const HistoryAnswer answer = ReadAlphaVantageHistory(c.body, 200);
        EXPECT_EQ(answer.complaint.fault, c.fault) << c.body;
        EXPECT_TRUE(answer.days.empty());
    }
    EXPECT_EQ(ReadAlphaVantageHistory(R"({"Note": "Slow down."})", 200).complaint.said, "Slow down.");
}

TEST(AlphaVantageComplaint, ReadsTheRefusalKeysOfTheTopLevelObjectOnly)
{
    const struct {
        const char* body;
        ServiceFault fault;
        const char* said;
    } cases[] = {
        // A key given twice counts with its last value.
        {R"({"Note": "first", "Note": "Our standard API call frequency is 5 calls per minute."})",
         ServiceFault::RateLimit, "Our standard API call frequency is 5 calls per minute."},
        // A value that is no string is quoted as JSON text.
        {R"({"Error Message": {"code": 7, "why": ["x"]}})", ServiceFault::UnknownSymbol, R"({"code":7,"why":["x"]})"},
        {R"({"Error Message": "the apikey is invalid", "Error Message": null})", ServiceFault::UnknownSymbol, "null"},
        {R"({"Information": "Please provide a valid API key.", "Error Message": "Invalid API call."})",
         ServiceFault::UnknownSymbol, "Invalid API call."},
        // Refusal keys deeper in the object, or in an array, are no refusal.
        {R"({"data": {"Note": "rate limit"}})", ServiceFault::UnknownSymbol, R"({"data": {"Note": "rate limit"}})"},
        {R"([{"Note": "rate limit"}])", ServiceFault::None, ""},
        // Text after the object, or an object left open: no JSON, no refusal of its own.
        {R"({"Note": "rate limit"} and more)", ServiceFault::None, ""},
        {R"({"Note": "rate limit")", ServiceFault::None, ""},
        {R"({"Note": "rate limit"} })", ServiceFault::None, ""},
        // White space around the object is JSON's own.
        {"\r\n {\"Note\": \"rate limit\"} \n\t", ServiceFault::RateLimit, "rate limit"},
    };
    for (const auto& c : cases) {
        const ServiceComplaint complaint = AlphaVantageComplaint(c.body, 200);
        EXPECT_EQ(complaint.fault, c.fault) << c.body;
        EXPECT_EQ(complaint.said, c.said) << c.body;
    }
}

TEST(AlphaVantageQuote, GlobalQuoteCsvBecomesABasicLine)
{
    const QuotesAnswer answer =
        ReadAlphaVantageQuote("symbol,open,high,low,price,volume,latestDay,previousClose,change,changePercent\r\n"
                              "IBM,170.5000,172.0000,169.7500,171.2500,3456789,2025-06-12,170.0000,1.2500,0.7353%\r\n",
                              200, "ibm");
    ASSERT_EQ(answer.quotes.size(), 1u);
    EXPECT_EQ(BasicAnswerLine(answer.quotes[0]),
              "\"IBM\",171.25,\"6/12/2025\",\"N/A\",+1.25,170.50,172.00,169.75,3456789");
    const QuotesAnswer unknown = ReadAlphaVantageQuote(
        "symbol,open,high,low,price,volume,latestDay,previousClose,change,changePercent\r\n", 200, "zzz");
    EXPECT_FALSE(unknown.complaint);
    EXPECT_FALSE(unknown.quotes[0].last);
}

namespace {

// 10, 11 and 12 June 2025 at 13:30 UTC (9:30 in New York), the middle day without prices.
const char kYahooChart[] = R"({"chart":{"result":[{"meta":{"currency":"USD","symbol":"IBM",
  "regularMarketPrice":172.5,"chartPreviousClose":169.0,"gmtoffset":-14400,
  "exchangeTimezoneName":"America/New_York","regularMarketTime":1749758400},
  "timestamp":[1749562200,1749648600,1749735000],
  "indicators":{"quote":[{"open":[170.1,null,172.0],"high":[171.2,null,173.0],"low":[169.5,null,171.0],
  "close":[170.9,null,172.5],"volume":[1234567,null,3456789]}],
  "adjclose":[{"adjclose":[170.0,null,172.25]}]}}],"error":null}})";

} // namespace

TEST(YahooChart, NullDaysAreLeftOutAndTheMetaGivesTheQuote)
{
    const YahooChart chart = ReadYahooChart(kYahooChart, 200, "ibm");
    EXPECT_FALSE(chart.history.complaint);
    EXPECT_TRUE(chart.history.columns.adjClose);
    EXPECT_EQ(HistoryCacheText(chart.history.days, chart.history.columns),
              "Date,Open,High,Low,Close,Volume,Adj. Close*\r\n"
              "12-Jun-25,172,173,171,172.5,3456789,172.25\r\n"
              "10-Jun-25,170.1,171.2,169.5,170.9,1234567,170\r\n");
    // 16:00 in New York on 12 June; the change from the day before in the answer.
    EXPECT_EQ(BasicAnswerLine(chart.quote),
              "\"IBM\",172.50,\"6/12/2025\",\"4:00pm\",+1.60,172.00,173.00,171.00,3456789");
}

TEST(YahooChart, DaysAreTheExchangesLocalDates)
{
    // Midnight UTC of 12 June 2025 is still 11 June in New York and already 12 June in Tokyo.
    const struct {
        int offset;
        int day;
    } cases[] = {{-14400, 11}, {0, 12}, {32400, 12}, {-1, 11}};
    for (const auto& c : cases) {
        const std::string body = R"({"chart":{"result":[{"meta":{"gmtoffset":)" + std::to_string(c.offset) +
                                 R"(},"timestamp":[1749686400],"indicators":{"quote":[{"open":[1],"high":[2],)"
                                 R"("low":[0.5],"close":[1.5],"volume":[10]}]}}],"error":null}})";
        const YahooChart chart = ReadYahooChart(body, 200, "X");
        ASSERT_EQ(chart.history.days.size(), 1u) << c.offset;
        EXPECT_EQ(chart.history.days[0].day, c.day) << c.offset;
        EXPECT_FALSE(chart.history.columns.adjClose);
    }
    int year = 0, month = 0, day = 0;
    CivilDateOf(-86400, 0, year, month, day);
    EXPECT_EQ(year * 10000 + month * 100 + day, 19691231);
    CivilDateOf(951782400, 0, year, month, day); // 29 February 2000
    EXPECT_EQ(year * 10000 + month * 100 + day, 20000229);
}

TEST(YahooChart, ErrorsAndQuotaAreComplaints)
{
    const struct {
        const char* body;
        long status;
        ServiceFault fault;
        const char* said;
    } cases[] = {
        {R"({"chart":{"result":null,"error":{"code":"Not Found","description":"No data found, symbol may be delisted"}}})",
         404, ServiceFault::UnknownSymbol, "No data found, symbol may be delisted"},
        {"Too Many Requests\r\n", 429, ServiceFault::RateLimit, "Too Many Requests"},
        {R"({"chart":{"result":[{"meta":{},"timestamp":[],"indicators":{"quote":[{}]}}],"error":null}})", 200,
         ServiceFault::UnknownSymbol, "no prices in the answer"},
        {"[1,2", 200, ServiceFault::Unreadable, "[1,2"},
        {"<html>bad gateway</html>", 502, ServiceFault::ServiceDown, "<html>bad gateway</html>"},
    };
    for (const auto& c : cases) {
        const YahooChart chart = ReadYahooChart(c.body, c.status, "ZZZ");
        EXPECT_EQ(chart.history.complaint.fault, c.fault) << c.body;
        EXPECT_EQ(chart.history.complaint.said, c.said);
        EXPECT_TRUE(chart.history.days.empty());
    }
}

TEST(ProviderHistory, AlphaVantageIsCutToTheYearsAskedFor)
{
    const std::string body = "timestamp,open,high,low,close,volume\n"
                             "2025-06-12,2,2,2,2,1\n2023-06-12,3,3,3,3,1\n2023-06-09,4,4,4,4,1\n";
    EXPECT_EQ(Make(DataProvider::AlphaVantage, 2).ReadHistory(body, 200, kToday).days.size(), 2u);
    EXPECT_EQ(Make(DataProvider::AlphaVantage, kAllHistory).ReadHistory(body, 200, kToday).days.size(), 3u);
}

TEST(BasicAnswerLine, IsALineTheQuoteConversionTakes)
{
    DayQuote quote{"ibm", 171.25, -0.5, 170.5, 172.0, 169.75, 3456789, 2025, 6, 12, "4:00pm"};
    const std::string line = BasicAnswerLine(quote);
    EXPECT_EQ(line, "\"IBM\",171.25,\"6/12/2025\",\"4:00pm\",-0.50,170.50,172.00,169.75,3456789");
    const std::string converted = QuoteLineFromAnswer(line, QuoteLayout::Basic);
    EXPECT_NE(converted.find("171.25"), std::string::npos);
    quote.time = "10\",00";
    EXPECT_EQ(BasicAnswerLine(quote), "\"IBM\",171.25,\"6/12/2025\",\"1000\",-0.50,170.50,172.00,169.75,3456789");
}

TEST(ClassicHistoryUrl, AsksTheYearsSetButNothingBefore1950)
{
    const struct {
        int years;
        const char* query;
    } cases[] = {
        {2, "a=5&b=12&c=2023&d=5&e=12&f=2025&g=d"},
        {10, "a=5&b=12&c=2015&d=5&e=12&f=2025&g=d"},
        {75, "a=5&b=12&c=1950&d=5&e=12&f=2025&g=d"},
        // Two-digit years would make anything older read as this century.
        {76, "a=0&b=1&c=1950&d=5&e=12&f=2025&g=d"},
        {kAllHistory, "a=0&b=1&c=1950&d=5&e=12&f=2025&g=d"},
    };
    for (const auto& c : cases) {
        QuoteService service("http://127.0.0.1:9");
        service.SetHistoryYears(c.years);
        EXPECT_EQ(service.HistoryUrl("IBM", kToday),
                  std::string("http://127.0.0.1:9/table.csv?s=IBM&") + c.query + "&ignore=.csv")
            << c.years;
        EXPECT_TRUE(service.IsClassic());
    }
}
