#pragma once

#include <string>

struct CChartSettings;

namespace crv {

// Applies one "KEY=VALUE" to the settings, KEY being a profile key such as "RSI" or
// "Ticker", or "Section/Key" where a key exists in two sections ("price/compare" is
// the compare flag, "Line Colors/compare" its colour). Returns "" on success, else
// the reason it was refused (unknown or ambiguous key, a number that is not one).
std::string ApplySettingsOverride(CChartSettings& settings, const std::string& assignment);

} // namespace crv
