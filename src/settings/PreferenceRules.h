#pragma once

#include "settings/ChartSettings.h"
#include "settings/SettingsFields.h"

#include <array>
#include <optional>
#include <string>

namespace crv {

// The rules of the Preferences sheet that need no window: the Reset of a page, the
// messages of validation, and how a sheet closed with OK is taken into the settings
// record. Which fields each page edits, and their ranges, are the rows of kSettingsFields.

// The Reset button of a page: sets only that page's fields back to their defaults.
void ResetPage(CChartSettings& values, PrefPage page);

// The outcome of reading an edit box.
struct PrefCheck {
    std::optional<int> value; // set when the text was accepted
    std::string message;      // why it was not, in the standard wording
};

// Reads an integer as typed (blanks around it and a sign allowed) and checks its range.
// Texts that are no integer get "Please enter an integer."; integers outside the range
// "Please enter an integer between MIN and MAX.".
PrefCheck CheckIntegerText(const std::string& text, int minimum, int maximum);

// "" when the text has at most maxCharacters characters, else
// "Please enter no more than N characters.".
std::string CheckTextLength(std::size_t characters, std::size_t maxCharacters);

// Non-zero codes in their order, then zeros: None, MACD, None, RSI, None, None gives
// MACD, RSI, None, None, None, None.
std::array<int, kIndicatorPaneCount> CompactIndicatorCodes(const std::array<int, kIndicatorPaneCount>& codes);

// What taking a sheet's values changed beyond what a redraw shows.
struct PreferencesChange {
    bool indicatorsChanged = false; // every chart must be reopened with its new panes
    bool serverChanged = false;     // the watch grid must be rebuilt for the new server
};

// Takes the values of a sheet closed with OK into the record: the display defaults,
// colours, periods and compare symbol always; the server when it differs; the six
// indicator codes, compacted, only when they differ position by position from the record's.
PreferencesChange TakePreferences(CChartSettings& record, const CChartSettings& sheet);

} // namespace crv
