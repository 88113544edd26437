#include "settings/PreferenceRules.h"

#include <cctype>
#include <climits>

namespace {

using S = CChartSettings;

constexpr int S::*kColorMembers[] = {
    &S::m_colorPrice,   &S::m_colorSma1, &S::m_colorSma2, &S::m_colorEma1,  &S::m_colorEma2,    &S::m_colorBollinger,
    &S::m_colorCompare, &S::m_colorFast, &S::m_colorSlow, &S::m_colorVolUp, &S::m_colorVolDown, &S::m_colorVolAvg,
};

constexpr int S::*kIndicatorPeriods[] = {
    &S::m_macdShort,      &S::m_macdLong, &S::m_macdSmoothing, &S::m_rsiPeriod,
    &S::m_momentumPeriod, &S::m_stochK,   &S::m_stochD,        &S::m_stochDSmoothing,
};

constexpr int S::*kMovingAvgPeriods[] = {
    &S::m_bollingerPeriod, &S::m_bollingerStdDev, &S::m_emaLine1,        &S::m_smaLine1,
    &S::m_smaLine2,        &S::m_emaLine2,        &S::m_volumeAvgPeriod,
};

template <std::size_t N> void CopyFields(S& to, const S& from, int S::*const (&members)[N])
{
    for (int S::*member : members)
        to.*member = from.*member;
}

} // namespace

const std::array<PrefIntField, 15> kPrefIntFields = {{
    {PrefPage::kIndicators, "MACD", "Shorter Period:", &S::m_macdShort, 0, 255, "m_macdShort"},
    {PrefPage::kIndicators, "MACD", "Longer Period:", &S::m_macdLong, 0, 255, "m_macdLong"},
    {PrefPage::kIndicators, "MACD", "Smoothing Period:", &S::m_macdSmoothing, 0, 255, "m_macdSmoothing"},
    {PrefPage::kIndicators, "Relative Strength Indicator (RSI)", "Period:", &S::m_rsiPeriod, 0, 255, "m_rsiPeriod"},
    {PrefPage::kIndicators, "Momentum", "Period:", &S::m_momentumPeriod, 0, 255, "m_momentumPeriod"},
    {PrefPage::kIndicators, "Stochastic", "%K Period:", &S::m_stochK, 0, 255, "m_stochK"},
    {PrefPage::kIndicators, "Stochastic", "%D Period:", &S::m_stochD, 0, 255, "m_stochD"},
    {PrefPage::kIndicators, "Stochastic", "%D Smoothing:", &S::m_stochDSmoothing, 0, 255, "m_stochDSmoothing"},
    {PrefPage::kMovingAverages, "", "Bollinger Period", &S::m_bollingerPeriod, 1, 10000, "m_bollingerPeriod"},
    {PrefPage::kMovingAverages, "", "Bollinger Std Dev", &S::m_bollingerStdDev, 1, 5, "m_bollingerStdDev"},
    {PrefPage::kMovingAverages, "", "EMA Line 1", &S::m_emaLine1, 0, 10000, "m_emaLine1"},
    {PrefPage::kMovingAverages, "", "SMA Line 1", &S::m_smaLine1, 0, 10000, "m_smaLine1"},
    {PrefPage::kMovingAverages, "", "SMA Line 2", &S::m_smaLine2, 0, 10000, "m_smaLine2"},
    {PrefPage::kMovingAverages, "", "EMA Line 2", &S::m_emaLine2, 0, 10000, "m_emaLine2"},
    {PrefPage::kMovingAverages, "", "Avg Volume", &S::m_volumeAvgPeriod, 1, 10000, "m_volumeAvgPeriod"},
}};

const std::array<PrefColorField, 12> kPrefColorFields = {{
    {"Price Chart Lines", "Price Line", &S::m_colorPrice, "m_colorPrice"},
    {"Price Chart Lines", "SMA Line 1", &S::m_colorSma1, "m_colorSma1"},
    {"Price Chart Lines", "SMA Line 2", &S::m_colorSma2, "m_colorSma2"},
    {"Price Chart Lines", "EMA Line 1", &S::m_colorEma1, "m_colorEma1"},
    {"Price Chart Lines", "EMA Line 2", &S::m_colorEma2, "m_colorEma2"},
    {"Price Chart Lines", "Bollinger Bands", &S::m_colorBollinger, "m_colorBollinger"},
    {"Price Chart Lines", "Compare", &S::m_colorCompare, "m_colorCompare"},
    {"Indicator Lines", "Fast Line", &S::m_colorFast, "m_colorFast"},
    {"Indicator Lines", "Slow Line", &S::m_colorSlow, "m_colorSlow"},
    {"Volume Indicator", "Up", &S::m_colorVolUp, "m_colorVolUp"},
    {"Volume Indicator", "Down", &S::m_colorVolDown, "m_colorVolDown"},
    {"Volume Indicator", "Average", &S::m_colorVolAvg, "m_colorVolAvg"},
}};

void ResetColorPage(CChartSettings& values)
{
    CopyFields(values, CChartSettings{}, kColorMembers);
}

void ResetIndicatorPage(CChartSettings& values)
{
    CopyFields(values, CChartSettings{}, kIndicatorPeriods);
}

void ResetMovingAvgPage(CChartSettings& values)
{
    CopyFields(values, CChartSettings{}, kMovingAvgPeriods);
    values.m_compareTicker = CChartSettings{}.m_compareTicker;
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
        if (value > INT_MAX) {
            tooLarge = true;
            value = INT_MAX;
        }
    }
    const bool hasDigits = i > firstDigit;
    skipBlanks();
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
    for (int code : codes)
        if (code != kIndicatorNone)
            compact[next++] = code;
    return compact;
}

PreferencesChange TakePreferences(CChartSettings& record, const CChartSettings& sheet)
{
    PreferencesChange change;
    record.m_showBollinger = sheet.m_showBollinger;
    record.m_showCompare = sheet.m_showCompare;
    record.m_showEma = sheet.m_showEma;
    record.m_showSma = sheet.m_showSma;
    record.m_showData = sheet.m_showData;
    record.m_avgVolume = sheet.m_avgVolume;
    record.m_timeline = sheet.m_timeline;
    record.m_priceType = sheet.m_priceType;
    CopyFields(record, sheet, kColorMembers);
    CopyFields(record, sheet, kIndicatorPeriods);
    CopyFields(record, sheet, kMovingAvgPeriods);
    record.m_compareTicker = sheet.m_compareTicker;
    if (sheet.m_quoteServer != record.m_quoteServer) {
        record.m_quoteServer = sheet.m_quoteServer;
        change.serverChanged = crv::IsQuoteServer(sheet.m_quoteServer);
    }
    if (sheet.m_indicators != record.m_indicators) {
        record.m_indicators = CompactIndicatorCodes(sheet.m_indicators);
        change.indicatorsChanged = true;
    }
    return change;
}
