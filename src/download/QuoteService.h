#pragma once

#include "download/Provider.h"
#include "settings/QuoteServiceAddresses.h"
#include "watch/QuoteRequest.h"

#include <string>
#include <vector>

struct CChartSettings;

namespace crv {

class Profile;
class SecretStore;

// A day as the requests carry it: four-digit year, month 1..12, day of the month.
struct RequestDate {
    int year = 0;
    int month = 0;
    int day = 0;
    static RequestDate Today(); // the local date now
};

// The quote service's three endpoints and the requests sent to them. The base
// addresses are settings (QuoteServiceAddresses); paths and queries are fixed, and
// every symbol is percent-encoded so that it cannot change the query.
class QuoteService {
public:
    // All three endpoints at the default address (the simulator's).
    QuoteService() : QuoteService(QuoteServiceAddresses{}) {}
    // All three endpoints at one base URL.
    explicit QuoteService(const std::string& base);
    QuoteService(std::string historyBase, std::string basicBase, std::string realTimeBase);
    explicit QuoteService(QuoteServiceAddresses addresses);
    // The addresses the profile holds, read as QuoteServiceAddresses::Load reads them,
    // and the data service, years and base URL of its settings record; the API key
    // comes from the secrets when the provider takes one (none without secrets).
    static QuoteService FromProfile(const Profile& profile, SecretStore* secrets = nullptr);
    // The same from addresses and settings already read (the settings clamped).
    static QuoteService FromSettings(QuoteServiceAddresses addresses, const CChartSettings& settings,
                                     SecretStore* secrets = nullptr);

    // The data service the downloads ask: the classic one, at the addresses, unless set.
    void SetProvider(ProviderSetup setup);
    bool IsClassic() const { return m_provider.Kind() == DataProvider::Classic; }
    const Provider& DataService() const { return m_provider; }
    // How many years of history are asked for (kAllHistory for all).
    int HistoryYears() const { return m_years; }
    void SetHistoryYears(int years);

    // "/table.csv?s=SYM&a=m&b=d&c=y-2&d=m&e=d&f=y&g=d&ignore=.csv", m zero-based (y
    // less the years set; all the history, or any start before 1950, from 1 January
    // 1950, since the answer's two-digit years name one century only from there on); a
    // provider's request otherwise.
    std::string HistoryUrl(const std::string& symbol, const RequestDate& today) const;
    // "/d/quotes.csv?s=A+B&f=...&e=.csv" on the basic or the real-time endpoint.
    std::string QuotesUrl(const std::vector<std::string>& symbols, QuoteServer server) const;

    // The base URL the history requests go to (the provider's when one is set).
    const std::string& HistoryBase() const { return IsClassic() ? m_addresses.m_history : m_provider.Base(); }
    const std::string& BasicBase() const { return m_addresses.m_basic; }
    const std::string& RealTimeBase() const { return m_addresses.m_realTime; }

private:
    QuoteServiceAddresses m_addresses; // without trailing slashes
    Provider m_provider{ProviderSetup{}};
    int m_years = kDefaultHistoryYears;
};

} // namespace crv
