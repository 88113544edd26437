#pragma once

#include "settings/ChartSettings.h"

#include <array>
#include <string>
#include <vector>

namespace crv {

// The pages of the Preferences sheet, in tab order.
enum class PrefPage { kCharts, kColor, kIndicators, kMovingAverages, kWatchLists };

// One field of the settings record: where the profile keeps it, the range the program
// works in, and where the Preferences sheet shows it. The profile load and save, the
// clamping, the Preferences pages, their Reset buttons and the OK all read these rows.
struct SettingsField {
    const char* section;
    const char* key;
    int CChartSettings::*member;       // the integer; null for the text field
    std::string CChartSettings::*text; // the compare symbol or a provider's base URL; null for the integers
    int minimum;
    int maximum; // for the text field: its most characters
    PrefPage page;
    int pagePosition;       // the pages do not always show their fields in the profile's order
    const char* group;      // group box caption on the page, "" when there is none
    const char* label;      // the control's label, or a radio group's caption
    const char* objectName; // the control's object name, so that tests and the page find it
};

// Every field but the six indicator codes and the quote server, which have rules of
// their own, in the order the profile stores them.
extern const std::array<SettingsField, 44> kSettingsFields;

// The fields of one page in the page's order.
std::vector<const SettingsField*> FieldsOfPage(PrefPage page);

// A field stored as 0 or 1; any other stored value means "on".
constexpr bool IsFlag(const SettingsField& field)
{
    return field.member != nullptr && field.minimum == 0 && field.maximum == 1;
}

// Copies one field's value from one record to another.
void CopyField(const SettingsField& field, CChartSettings& to, const CChartSettings& from);

} // namespace crv
