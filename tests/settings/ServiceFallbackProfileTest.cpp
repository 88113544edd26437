#include "settings/ServiceFallbackProfile.h"
#include "download/QuoteService.h"
#include "settings/MemoryProfile.h"
#include "settings/QuoteServiceAddresses.h"

#include <gtest/gtest.h>

namespace {

constexpr char kSection[] = "Quote Service";
constexpr char kSession[] = "http://127.0.0.1:40111";

TEST(ServiceFallbackProfile, AddressesLeftAtTheDefaultReadAsTheSessionService)
{
    crv::MemoryProfile stored;
    stored.WriteString(kSection, "Basic", "http://127.0.0.1:8642"); // the default, written out
    stored.WriteString(kSection, "Real Time", "https://quotes.example");
    stored.WriteString("period", "Ticker", "^DJI");
    stored.WriteInt("period", "RSI", 9);
    const crv::ServiceFallbackProfile profile(stored, kSession);

    const crv::QuoteService service = crv::QuoteService::FromProfile(profile);
    EXPECT_EQ(service.HistoryBase(), kSession);                  // not set
    EXPECT_EQ(service.BasicBase(), kSession);                    // the default address
    EXPECT_EQ(service.RealTimeBase(), "https://quotes.example"); // the user's own service stays
    EXPECT_EQ(profile.GetString("period", "Ticker", "^SPX"), "^DJI");
    EXPECT_EQ(profile.GetInt("period", "RSI", 14), 9);
}

TEST(ServiceFallbackProfile, TheSessionAddressIsNeverStored)
{
    crv::MemoryProfile stored;
    crv::ServiceFallbackProfile profile(stored, kSession);

    // Preferences closed with one address changed writes all three.
    crv::QuoteServiceAddresses urls;
    urls.Load(profile);
    EXPECT_EQ(urls.m_history, kSession);
    urls.m_realTime = "http://rt.example";
    ASSERT_TRUE(urls.Save(profile));

    EXPECT_EQ(stored.GetString(kSection, "History", "unset"), "");
    EXPECT_EQ(stored.GetString(kSection, "Basic", "unset"), "");
    EXPECT_EQ(stored.GetString(kSection, "Real Time"), "http://rt.example");
    // Without the session's service the empty addresses are the default again.
    const crv::QuoteService later = crv::QuoteService::FromProfile(stored);
    EXPECT_EQ(later.HistoryBase(), crv::QuoteServiceAddresses::kDefaultUrl);
    EXPECT_EQ(later.RealTimeBase(), "http://rt.example");
    crv::QuoteServiceAddresses reread;
    reread.Load(stored);
    EXPECT_EQ(reread.m_basic, crv::QuoteServiceAddresses::kDefaultUrl);

    // Other keys go through unchanged; a failing store still reports its failure.
    EXPECT_TRUE(profile.WriteString("Init", "watch", kSession));
    EXPECT_EQ(stored.GetString("Init", "watch"), kSession);
    stored.m_failWrites = true;
    EXPECT_FALSE(profile.WriteString(kSection, "History", kSession));
}

// An address missing from the store still reads as the session's: the addresses'
// section has no list of keys then; the other sections have the store's.
TEST(ServiceFallbackProfile, ListsNoKeysOfTheAddressesWhileItFillsThemIn)
{
    crv::MemoryProfile stored;
    stored.WriteString(kSection, "Real Time", "https://quotes.example");
    stored.WriteInt("fields", "0", 1);
    EXPECT_FALSE(crv::ServiceFallbackProfile(stored, kSession).KeysOf(kSection).has_value());
    EXPECT_EQ(crv::ServiceFallbackProfile(stored, kSession).KeysOf("fields"), std::vector<std::string>{"0"});
    EXPECT_EQ(crv::ServiceFallbackProfile(stored, "").KeysOf(kSection), std::vector<std::string>{"Real Time"});
}

TEST(ServiceFallbackProfile, WithoutASessionServiceNothingChanges)
{
    crv::MemoryProfile stored;
    stored.WriteString(kSection, "History", "");
    crv::ServiceFallbackProfile profile(stored, "");
    EXPECT_EQ(profile.GetString(kSection, "History", "x"), "");
    EXPECT_EQ(profile.GetString(kSection, "Basic", "x"), "x");
    profile.WriteString(kSection, "Basic", "");
    EXPECT_TRUE(stored.Contains(kSection, "Basic"));
}

TEST(ServiceFallbackProfile, TheEnvironmentValueMustBeAnAddress)
{
    std::string problem;
    // A null pointer is what getenv returns for a variable that is not set; that is no mistake, so
    // no problem text is produced.
    EXPECT_EQ(crv::QuoteServiceFromEnvironment(nullptr, problem), "");
    EXPECT_EQ(problem, "");
    EXPECT_EQ(crv::QuoteServiceFromEnvironment("", problem), "");
    EXPECT_EQ(crv::QuoteServiceFromEnvironment("http://127.0.0.1:5000", problem), "http://127.0.0.1:5000");
    EXPECT_EQ(problem, "");
    // The four cases are an address without a scheme, one with another scheme, one without a host
    // and one with a space in it. The message must name the variable so that the user knows what
    // to correct.
    for (const char* bad : {"127.0.0.1:5000", "ftp://host", "http://", "http://a b"}) {
        EXPECT_EQ(crv::QuoteServiceFromEnvironment(bad, problem), "") << bad;
        EXPECT_NE(problem.find("CORVANE_QUOTE_SERVICE"), std::string::npos) << bad;
    }
}

} // namespace
