/*
 * Builds the request URLs for price history and quotes from three configurable base addresses. The
 * constructors all end in the one taking QuoteServiceAddresses, which trims the bases, so the URL
 * methods can append a path that begins with a slash.
 */
#include "download/QuoteService.h"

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

QuoteService QuoteService::FromProfile(const Profile& profile)
{
    QuoteServiceAddresses addresses;
    addresses.Load(profile);
    return QuoteService(std::move(addresses));
}

std::string QuoteService::HistoryUrl(const std::string& symbol, const RequestDate& today) const
{
    // The service counts months from 0. For 15 March 2024 the query carries a=2, b=15, c=2022 as
    // the start and d=2, e=15, f=2024 as the end, a span of two years.
    const std::string m = std::to_string(today.month - 1);
    const std::string d = std::to_string(today.day);
    return m_addresses.m_history + "/table.csv?s=" + EncodeQuerySymbol(symbol) + "&a=" + m + "&b=" + d +
           "&c=" + std::to_string(today.year - 2) + "&d=" + m + "&e=" + d + "&f=" + std::to_string(today.year) +
           "&g=d&ignore=.csv";
}

std::string QuoteService::QuotesUrl(const std::vector<std::string>& symbols, QuoteServer server) const
{
    return (server == QuoteServer::RealTime ? m_addresses.m_realTime : m_addresses.m_basic) +
           QuoteRequestPath(symbols, server);
}

} // namespace crv
