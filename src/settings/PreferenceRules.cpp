#include "settings/PreferenceRules.h"

#include <cctype>
#include <climits>

namespace crv {

void ResetPage(CChartSettings& values, PrefPage page)
{
    const CChartSettings defaults;
    for (const SettingsField* field : FieldsOfPage(page))
        CopyField(*field, values, defaults);
}

PrefCheck CheckIntegerText(const std::string& text, int minimum, int maximum)
{
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    long long value = 0;
    bool tooLarge = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value at INT_MAX keeps long long from overflowing however many digits
        // follow, while the loop still consumes them. 2147483648 is the first value to set
        // tooLarge.
        if (value > INT_MAX) {
            tooLarge = true;
            value = INT_MAX;
        }
    }
    const bool hasDigits = i > firstDigit;
    skipBlanks();
    // Text left after the number rejects it: "12a" stops at index 2 of 3. So does a blank after
    // the sign, as in "- 5", where no digit follows directly.
    if (!hasDigits || i != text.size() || tooLarge)
        return {std::nullopt, "Please enter an integer."};
    if (negative)
        value = -value;
    if (value < minimum || value > maximum)
        return {std::nullopt,
                "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum) + "."};
    return {static_cast<int>(value), {}};
}

std::string CheckTextLength(std::size_t characters, std::size_t maxCharacters)
{
    if (characters <= maxCharacters)
        return {};
    return "Please enter no more than " + std::to_string(maxCharacters) + " characters.";
}

std::array<int, kIndicatorPaneCount> CompactIndicatorCodes(const std::array<int, kIndicatorPaneCount>& codes)
{
    std::array<int, kIndicatorPaneCount> compact{};
    std::size_t next = 0;
    // next advances only for a kept code, so it never passes the position being read and stays
    // inside the array.
    for (int code : codes)
        if (code != kIndicatorNone)
            compact[next++] = code;
    return compact;
}

PreferencesChange TakePreferences(CChartSettings& record, const CChartSettings& sheet)
{
    PreferencesChange change;
    // A provider without bid and ask turns the real-time grid into the basic one.
    const bool bidAskBefore = ProviderHasBidAsk(ProviderFromSetting(record.m_provider));
    for (const SettingsField& field : kSettingsFields)
        CopyField(field, record, sheet);
    if (sheet.m_quoteServer != record.m_quoteServer) {
        record.m_quoteServer = sheet.m_quoteServer;
        change.serverChanged = IsQuoteServer(sheet.m_quoteServer);
    }
    if (bidAskBefore != ProviderHasBidAsk(ProviderFromSetting(record.m_provider)) &&
        record.m_quoteServer == static_cast<int>(QuoteServer::RealTime))
        change.serverChanged = true;
    if (sheet.m_indicators != record.m_indicators) {
        record.m_indicators = CompactIndicatorCodes(sheet.m_indicators);
        change.indicatorsChanged = true;
    }
    return change;
}

} // namespace crv
