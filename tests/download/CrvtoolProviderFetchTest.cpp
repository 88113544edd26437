// crvtool fetch against the simulator in the form of each of today's data services:
// the days land in the .stk file as the classic service's answer has them, and every
// refusal is told in words, leaves the cache as it was and lets the batch go on.
#include "QuoteServerProcess.h"
#include "pricehistory/StockData.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

ProgramRun RunCrvtool(const TempDir& folder, const std::vector<std::string>& arguments)
{
    return RunProgram(CRV_TOOL_PROGRAM, arguments, folder.Path());
}

std::vector<std::string> Fetch(const std::string& provider, const std::string& url,
                               const std::vector<std::string>& symbols)
{
    std::vector<std::string> arguments = {"fetch", "--provider", provider, "--service", url};
    arguments.insert(arguments.end(), symbols.begin(), symbols.end());
    return arguments;
}

using DayKey = std::tuple<int, int, int>;

int FullYear(int year)
{
    return year >= 100 ? year : year < 50 ? 2000 + year : 1900 + year;
}

std::map<DayKey, CStockRecord> DaysOf(const std::string& path)
{
    const CStockData data(path);
    std::map<DayKey, CStockRecord> days;
    for (const CStockRecord& record : data.m_records)
        days[{FullYear(record.m_year), record.m_month, record.m_day}] = record;
    return days;
}

const char* const kProviders[] = {"stooq", "alphavantage", "yahoo"};
const char kOldCache[] = "Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Mar-05,1.00,1.00,1.00,1.00,100,1.00\n";

} // namespace

TEST(CrvtoolProviderFetch, EveryProviderGivesTheDaysTheClassicServiceGives)
{
    QuoteServerProcess server;
    ASSERT_TRUE(server.Running());
    TempDir classic;
    ASSERT_EQ(RunCrvtool(classic, Fetch("classic", server.BaseUrl(), {"ibm"})).exitCode, 0);
    const std::map<DayKey, CStockRecord> expected = DaysOf(classic.File("ibm.stk"));
    ASSERT_GT(expected.size(), 400u);

    for (const char* provider : kProviders) {
        TempDir folder;
        const ProgramRun run = RunCrvtool(folder, Fetch(provider, server.BaseUrl(), {"ibm", "msft"}));
        EXPECT_EQ(run.exitCode, 0) << provider << ": " << run.errors;
        EXPECT_EQ(run.errors, "ibm: saved\nmsft: saved\n") << provider;
        const CStockData data(folder.File("ibm.stk"));
        EXPECT_EQ(data.m_loaded, 1) << provider;
        const std::map<DayKey, CStockRecord> days = DaysOf(folder.File("ibm.stk"));
        // Two years back from today, newest first, one line a day.
        EXPECT_GT(days.size(), 400u) << provider;
        EXPECT_EQ(days.size(), data.m_records.size()) << provider;
        for (std::size_t i = 1; i < data.m_records.size(); ++i) {
            const CStockRecord& newer = data.m_records[i - 1];
            const CStockRecord& older = data.m_records[i];
            EXPECT_GT(std::make_tuple(FullYear(newer.m_year), newer.m_month, newer.m_day),
                      std::make_tuple(FullYear(older.m_year), older.m_month, older.m_day))
                << provider;
        }
        std::size_t compared = 0;
        for (const auto& [key, day] : days) {
            const auto found = expected.find(key);
            if (found == expected.end())
                continue;
            ++compared;
            EXPECT_EQ(day.m_open, found->second.m_open) << provider;
            EXPECT_EQ(day.m_high, found->second.m_high) << provider;
            EXPECT_EQ(day.m_low, found->second.m_low) << provider;
            EXPECT_EQ(day.m_close, found->second.m_close) << provider;
            EXPECT_EQ(day.m_volume, found->second.m_volume) << provider;
        }
        EXPECT_GT(compared, 400u) << provider;
        // The day's quote of every symbol, in the classic form the merge reads.
        EXPECT_NE(ReadFileBytes(folder.File("cquotes.csv")).find("\"IBM\""), std::string::npos) << provider;
    }
}

TEST(CrvtoolProviderFetch, RefusalsAreToldLeaveTheCacheAndTheBatchGoesOn)
{
    QuoteServerProcess server({"--unknown", "zzz", "--rate-limit", "lim"});
    ASSERT_TRUE(server.Running());
    const struct {
        const char* provider;
        const char* unknown; // what the message quotes of the service
        const char* limit;
    } cases[] = {
        {"stooq", "No data", "Exceeded the daily hits limit"},
        {"alphavantage", "Invalid API call", "rate limit is 25 requests per day"},
        {"yahoo", "No data found, symbol may be delisted", "Too Many Requests"},
    };
    for (const auto& c : cases) {
        TempDir folder;
        folder.Write("zzz.stk", kOldCache);
        folder.Write("lim.stk", kOldCache);
        const ProgramRun run = RunCrvtool(folder, Fetch(c.provider, server.BaseUrl(), {"zzz", "lim", "ibm"}));
        EXPECT_EQ(run.exitCode, 1) << c.provider;
        EXPECT_NE(run.errors.find("No data available for zzz"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.unknown), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("No data for lim: " + std::string(c.provider) + " has reached the limit"),
                  std::string::npos)
            << run.errors;
        EXPECT_NE(run.errors.find(c.limit), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("zzz: failed\n"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("lim: failed\n"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("ibm: saved\n"), std::string::npos) << run.errors;
        EXPECT_EQ(ReadFileBytes(folder.File("zzz.stk")), kOldCache) << c.provider;
        EXPECT_EQ(ReadFileBytes(folder.File("lim.stk")), kOldCache) << c.provider;
    }
}

TEST(CrvtoolProviderFetch, AWrongKeyIsSaidWithoutShowingAnyKey)
{
    QuoteServerProcess server({"--api-key", "GOODKEY"});
    ASSERT_TRUE(server.Running());
    for (const char* provider : {"stooq", "alphavantage"}) {
        TempDir folder;
        folder.Write("ibm.stk", kOldCache);
        std::vector<std::string> arguments = Fetch(provider, server.BaseUrl(), {"ibm"});
        arguments.insert(arguments.begin() + 1, {"--api-key", "WRONGKEY"});
        const ProgramRun wrong = RunCrvtool(folder, arguments);
        EXPECT_EQ(wrong.exitCode, 1) << provider;
        EXPECT_NE(wrong.errors.find("refused the API key, which is missing or wrong"), std::string::npos)
            << wrong.errors;
        EXPECT_EQ(wrong.errors.find("WRONGKEY"), std::string::npos) << wrong.errors;
        EXPECT_EQ(wrong.errors.find("GOODKEY"), std::string::npos) << wrong.errors;
        EXPECT_EQ(ReadFileBytes(folder.File("ibm.stk")), kOldCache) << provider;

        arguments[2] = "GOODKEY";
        const ProgramRun right = RunCrvtool(folder, arguments);
        EXPECT_EQ(right.exitCode, 0) << right.errors;
        EXPECT_EQ(right.errors.find("GOODKEY"), std::string::npos) << right.errors;
        EXPECT_NE(ReadFileBytes(folder.File("ibm.stk")), kOldCache) << provider;
    }
    // The key went to the service, and only there.
    bool keySent = false;
    for (const std::string& request : server.Requests())
        keySent = keySent || request.find("apikey=GOODKEY") != std::string::npos;
    EXPECT_TRUE(keySent);
}

TEST(CrvtoolProviderFetch, YahooDaysOfNullsAreLeftOut)
{
    QuoteServerProcess server({"--null-days", "ibm"});
    ASSERT_TRUE(server.Running());
    TempDir nulls, classic;
    ASSERT_EQ(RunCrvtool(nulls, Fetch("yahoo", server.BaseUrl(), {"ibm"})).exitCode, 0);
    ASSERT_EQ(RunCrvtool(classic, Fetch("classic", server.BaseUrl(), {"ibm"})).exitCode, 0);
    const std::map<DayKey, CStockRecord> withNulls = DaysOf(nulls.File("ibm.stk"));
    const std::map<DayKey, CStockRecord> all = DaysOf(classic.File("ibm.stk"));
    // One day in seven is null: those are missing, every other day is there.
    std::size_t missing = 0;
    for (const auto& [key, day] : all)
        missing += withNulls.count(key) == 0 ? 1 : 0;
    EXPECT_GT(missing, all.size() / 9);
    EXPECT_LT(missing, all.size() / 5);
    EXPECT_EQ(ReadFileBytes(nulls.File("ibm.stk")).find(",0,"), std::string::npos);
}

TEST(CrvtoolProviderFetch, LongerHistoriesAndBadOptionValues)
{
    QuoteServerProcess server;
    ASSERT_TRUE(server.Running());
    for (const char* provider : {"classic", "stooq", "yahoo"}) {
        TempDir folder;
        std::vector<std::string> arguments = Fetch(provider, server.BaseUrl(), {"ibm"});
        arguments.insert(arguments.begin() + 1, {"--years", "10"});
        const ProgramRun run = RunCrvtool(folder, arguments);
        EXPECT_EQ(run.exitCode, 0) << provider << ": " << run.errors;
        const CStockData data(folder.File("ibm.stk"));
        // Ten years of the simulator's trading days (every weekday), beyond the
        // classic 50,000-byte buffer.
        EXPECT_GE(data.m_records.size(), 2605u) << provider;
        EXPECT_LE(data.m_records.size(), 2612u) << provider;
    }

    TempDir folder;
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"fetch", "--provider", "bloomberg", "ibm"},
             {"fetch", "--provider"},
             {"fetch", "--years", "0", "ibm"},
             {"fetch", "--years", "ten", "ibm"},
             {"fetch", "--years", "-5", "ibm"},
             {"fetch", "--years", "5x", "ibm"},
             {"fetch", "--api-key"},
             {"fetch", "--provider", "stooq", "--service", "stooq.com", "ibm"},
             {"fetch", "--provider", "stooq", "ibm", "--years", "5"},
         }) {
        const ProgramRun run = RunCrvtool(folder, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[1] << " " << arguments.back();
        EXPECT_EQ(run.errors.rfind("crvtool ", 0), 0u) << run.errors;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(CrvtoolProviderFetch, AnUnreachableServiceIsNamedWithoutItsKey)
{
    TempDir folder;
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(UnusedPort());
    std::vector<std::string> arguments = Fetch("stooq", nowhere, {"ibm", "msft"});
    arguments.insert(arguments.begin() + 1, {"--api-key", "SECRETKEY"});
    const ProgramRun run = RunCrvtool(folder, arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("Could not reach the quote service at " + nowhere), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("SECRETKEY"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("msft: not fetched"), std::string::npos) << run.errors;
}

TEST(CrvtoolProviderFetch, TheDemoFillsItsWatchListFromAProvider)
{
    QuoteServerProcess server;
    ASSERT_TRUE(server.Running());
    for (const char* provider : kProviders) {
        TempDir folder;
        const ProgramRun run =
            RunCrvtool(folder, {"demo", "--provider", provider, "--service", server.BaseUrl(), "--api-key", "K", "."});
        EXPECT_EQ(run.exitCode, 0) << provider << ": " << run.errors;
        // The watch list's quotes in the basic form: the providers have no bid and ask.
        const std::string quotes = ReadFileBytes(folder.File("quotes.csv"));
        EXPECT_NE(quotes.find("\"IBM\""), std::string::npos) << provider << ": " << quotes;
        EXPECT_NE(quotes.find("\"MSFT\""), std::string::npos) << provider;
        EXPECT_GT(CStockData(folder.File("^SPX.stk")).m_records.size(), 400u) << provider;
    }
}

TEST(CrvtoolProviderFetch, AServiceThatIsDownIsSaidAndTheCacheKept)
{
    QuoteServerProcess server({"--http-500", "ibm", "--error-page", "msft"});
    ASSERT_TRUE(server.Running());
    for (const char* provider : kProviders) {
        TempDir folder;
        folder.Write("ibm.stk", kOldCache);
        folder.Write("msft.stk", kOldCache);
        const ProgramRun run = RunCrvtool(folder, Fetch(provider, server.BaseUrl(), {"ibm", "msft", "t"}));
        EXPECT_EQ(run.exitCode, 1) << provider;
        EXPECT_NE(run.errors.find("No data for ibm: " + std::string(provider) + " is not working at the moment"),
                  std::string::npos)
            << run.errors;
        // An HTML page where prices belong is no history either.
        EXPECT_NE(run.errors.find("msft: failed"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("t: saved"), std::string::npos) << run.errors;
        EXPECT_EQ(ReadFileBytes(folder.File("ibm.stk")), kOldCache) << provider;
        EXPECT_EQ(ReadFileBytes(folder.File("msft.stk")), kOldCache) << provider;
    }
}
