#include "settings/DataProvider.h"

#include "settings/QuoteServiceAddresses.h"

#include <algorithm>
#include <cctype>

namespace crv {

namespace {

struct ProviderRow {
    DataProvider provider;
    const char* name;
    const char* base;
    bool key;
};

constexpr ProviderRow kProviders[] = {
    {DataProvider::Classic, "classic", QuoteServiceAddresses::kDefaultUrl, false},
    {DataProvider::Stooq, "stooq", "https://stooq.com", true},
    {DataProvider::AlphaVantage, "alphavantage", "https://www.alphavantage.co", true},
    {DataProvider::Yahoo, "yahoo", "https://query1.finance.yahoo.com", false},
};

const ProviderRow& RowOf(DataProvider provider)
{
    for (const ProviderRow& row : kProviders)
        if (row.provider == provider)
            return row;
    return kProviders[0];
}

} // namespace

const char* ProviderName(DataProvider provider)
{
    return RowOf(provider).name;
}

std::optional<DataProvider> ProviderFromName(std::string_view name)
{
    for (const ProviderRow& row : kProviders) {
        const std::string_view known = row.name;
        if (known.size() == name.size() && std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return row.provider;
    }
    return std::nullopt;
}

DataProvider ProviderFromSetting(int value)
{
    for (const ProviderRow& row : kProviders)
        if (static_cast<int>(row.provider) == value)
            return row.provider;
    return DataProvider::Classic;
}

const char* DefaultProviderBase(DataProvider provider)
{
    return RowOf(provider).base;
}

bool ProviderTakesKey(DataProvider provider)
{
    return RowOf(provider).key;
}

bool ProviderHasBidAsk(DataProvider provider)
{
    return provider == DataProvider::Classic;
}

bool IsHistoryYears(int value)
{
    return std::find(std::begin(kHistoryYearChoices), std::end(kHistoryYearChoices), value) !=
           std::end(kHistoryYearChoices);
}

} // namespace crv
