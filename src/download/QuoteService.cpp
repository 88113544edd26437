#include "download/QuoteService.h"

#include "settings/ChartSettings.h"
#include "settings/SecretStore.h"

#include <ctime>
#include <utility>

namespace crv {

namespace {

// "http://host:port/" and "http://host:port" name the same endpoint.
std::string WithoutTrailingSlash(std::string base)
{
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

RequestDate RequestDate::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

QuoteService::QuoteService(const std::string& base) : QuoteService(base, base, base) {}

QuoteService::QuoteService(std::string historyBase, std::string basicBase, std::string realTimeBase)
    : QuoteService(QuoteServiceAddresses{std::move(historyBase), std::move(basicBase), std::move(realTimeBase)})
{
}

QuoteService::QuoteService(QuoteServiceAddresses addresses) : m_addresses(std::move(addresses))
{
    for (std::string* base : {&m_addresses.m_history, &m_addresses.m_basic, &m_addresses.m_realTime})
        *base = WithoutTrailingSlash(std::move(*base));
}

QuoteService QuoteService::FromProfile(const Profile& profile, SecretStore* secrets)
{
    QuoteServiceAddresses addresses;
    addresses.Load(profile);
    CChartSettings settings;
    settings.LoadSettings(profile);
    return FromSettings(std::move(addresses), settings.Clamped(), secrets);
}

QuoteService QuoteService::FromSettings(QuoteServiceAddresses addresses, const CChartSettings& settings,
                                        SecretStore* secrets)
{
    QuoteService service(std::move(addresses));
    service.SetHistoryYears(settings.m_historyYears);
    const DataProvider kind = ProviderFromSetting(settings.m_provider);
    if (kind == DataProvider::Classic)
        return service;
    const std::string base = kind == DataProvider::Stooq          ? settings.m_stooqBase
                             : kind == DataProvider::AlphaVantage ? settings.m_alphaVantageBase
                                                                  : settings.m_yahooBase;
    std::string key;
    if (secrets != nullptr && ProviderTakesKey(kind))
        key = secrets->Read(ApiKeyName(ProviderName(kind))).value_or("");
    service.SetProvider({kind, base.empty() ? DefaultProviderBase(kind) : base, key, settings.m_historyYears});
    return service;
}

void QuoteService::SetProvider(ProviderSetup setup)
{
    setup.base = WithoutTrailingSlash(std::move(setup.base));
    setup.years = m_years;
    m_provider = Provider(std::move(setup));
}

void QuoteService::SetHistoryYears(int years)
{
    m_years = years < 0 ? kDefaultHistoryYears : years;
    ProviderSetup setup{m_provider.Kind(), m_provider.Base(), m_provider.Key(), m_years};
    m_provider = Provider(std::move(setup));
}

std::string QuoteService::HistoryUrl(const std::string& symbol, const RequestDate& today) const
{
    if (!IsClassic())
        return m_provider.HistoryUrl(symbol, today);
    const std::string m = std::to_string(today.month - 1);
    const std::string d = std::to_string(today.day);
    // The classic answer writes years in two digits: all it has is asked from 1950 on,
    // where two digits still name one century.
    const bool all = m_years == kAllHistory || today.year - m_years < 1950;
    return m_addresses.m_history + "/table.csv?s=" + EncodeQuerySymbol(symbol) + "&a=" + (all ? "0" : m) +
           "&b=" + (all ? "1" : d) + "&c=" + std::to_string(all ? 1950 : today.year - m_years) + "&d=" + m + "&e=" + d +
           "&f=" + std::to_string(today.year) + "&g=d&ignore=.csv";
}

std::string QuoteService::QuotesUrl(const std::vector<std::string>& symbols, QuoteServer server) const
{
    return (server == QuoteServer::RealTime ? m_addresses.m_realTime : m_addresses.m_basic) +
           QuoteRequestPath(symbols, server);
}

} // namespace crv
