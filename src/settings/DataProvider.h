#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crv {

// The data service the downloads ask. Classic is the quote service the program was
// built for (and the simulator speaks); the others are services of today.
enum class DataProvider { Classic = 0, Stooq = 1, AlphaVantage = 2, Yahoo = 3 };

constexpr int kDataProviderCount = 4;

// "classic", "stooq", "alphavantage", "yahoo".
const char* ProviderName(DataProvider provider);
// The provider a name stands for (letter case ignored); nothing for an unknown name.
std::optional<DataProvider> ProviderFromName(std::string_view name);
// The provider a stored integer names; Classic for any other value.
DataProvider ProviderFromSetting(int value);

// Where the provider answers unless its base URL is changed.
const char* DefaultProviderBase(DataProvider provider);
// Whether the service asks for an API key.
bool ProviderTakesKey(DataProvider provider);
// Whether its quotes carry bid and ask: only then has a watch list a "Real Time" server.
bool ProviderHasBidAsk(DataProvider provider);

// How much history New Chart and Update All ask for: a number of years, or all the
// service has. Stored as the years, 0 for all.
constexpr int kAllHistory = 0;
constexpr int kDefaultHistoryYears = 2;
constexpr int kHistoryYearChoices[] = {2, 5, 10, 20, kAllHistory};
// Whether a stored value is one of the choices.
bool IsHistoryYears(int value);

} // namespace crv
