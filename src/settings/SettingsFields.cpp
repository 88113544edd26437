#include "settings/SettingsFields.h"

#include "settings/LineColor.h"

#include <algorithm>

namespace crv {

namespace {

using S = CChartSettings;
using enum PrefPage;

constexpr int kMaxColor = kLineColorCount - 1;
constexpr int kMaxTicker = static_cast<int>(kMaxCompareTickerLength);
constexpr int kMaxBaseUrl = 2000;

// Leaves the text pointer null. The range also decides how a row is treated: 0 to 1, as for
// "bollinger", makes it a flag for IsFlag, while 0 to 3, as for "Type", does not. Section and key
// are where the profile keeps the value, so renaming one cuts the field off from what users have
// already stored.
constexpr SettingsField Int(const char* section, const char* key, int S::*member, int minimum, int maximum,
                            PrefPage page, int position, const char* group, const char* label, const char* objectName)
{
    return {section, key, member, nullptr, minimum, maximum, page, position, group, label, objectName};
}

// Leaves the integer pointer null, by which CopyField and IsFlag tell the text row from the
// others. The minimum is a plain 0 and the group is empty; the maximum counts characters.
constexpr SettingsField Text(const char* section, const char* key, std::string S::*text, int maximum, PrefPage page,
                             int position, const char* label, const char* objectName)
{
    return {section, key, nullptr, text, 0, maximum, page, position, "", label, objectName};
}

} // namespace

// The pages do not show their fields in the order the profile keeps them; pagePosition
// gives each page's order.
constinit const std::array<SettingsField, 44> kSettingsFields = {{
    Int("price", "Type", &S::m_priceType, 0, 3, kCharts, 0, "", "Price Chart Type", "m_priceType"),
    Int("price", "bollinger", &S::m_showBollinger, 0, 1, kCharts, 4, "", "Bollinger Bands", "m_showBollinger"),
    Int("price", "compare", &S::m_showCompare, 0, 1, kCharts, 5, "", "Compare", "m_showCompare"),
    Int("price", "EMA", &S::m_showEma, 0, 1, kCharts, 3, "", "Exponential MA", "m_showEma"),
    Int("price", "SMA", &S::m_showSma, 0, 1, kCharts, 2, "", "Simple MA", "m_showSma"),
    Int("price", "Timeline", &S::m_timeline, 0, 3, kCharts, 1, "", "Display", "m_timeline"),
    Int("price", "show data", &S::m_showData, 0, 1, kCharts, 6, "", "Show Crosshair", "m_showData"),
    Int("price", "avg vol", &S::m_avgVolume, 0, 1, kCharts, 7, "", "Enable Avg Volume", "m_avgVolume"),

    Int("Line Colors", "price", &S::m_colorPrice, 0, kMaxColor, kColor, 0, "Price Chart Lines", "Price Line",
        "m_colorPrice"),
    Int("Line Colors", "sma2", &S::m_colorSma2, 0, kMaxColor, kColor, 2, "Price Chart Lines", "SMA Line 2",
        "m_colorSma2"),
    Int("Line Colors", "sma1", &S::m_colorSma1, 0, kMaxColor, kColor, 1, "Price Chart Lines", "SMA Line 1",
        "m_colorSma1"),
    Int("Line Colors", "slow", &S::m_colorSlow, 0, kMaxColor, kColor, 8, "Indicator Lines", "Slow Line", "m_colorSlow"),
    Int("Line Colors", "fast", &S::m_colorFast, 0, kMaxColor, kColor, 7, "Indicator Lines", "Fast Line", "m_colorFast"),
    Int("Line Colors", "ema2", &S::m_colorEma2, 0, kMaxColor, kColor, 4, "Price Chart Lines", "EMA Line 2",
        "m_colorEma2"),
    Int("Line Colors", "ema1", &S::m_colorEma1, 0, kMaxColor, kColor, 3, "Price Chart Lines", "EMA Line 1",
        "m_colorEma1"),
    Int("Line Colors", "compare", &S::m_colorCompare, 0, kMaxColor, kColor, 6, "Price Chart Lines", "Compare",
        "m_colorCompare"),
    Int("Line Colors", "bollinger", &S::m_colorBollinger, 0, kMaxColor, kColor, 5, "Price Chart Lines",
        "Bollinger Bands", "m_colorBollinger"),
    Int("Line Colors", "vol avg", &S::m_colorVolAvg, 0, kMaxColor, kColor, 11, "Volume Indicator", "Average",
        "m_colorVolAvg"),
    Int("Line Colors", "vol up", &S::m_colorVolUp, 0, kMaxColor, kColor, 9, "Volume Indicator", "Up", "m_colorVolUp"),
    Int("Line Colors", "vol down", &S::m_colorVolDown, 0, kMaxColor, kColor, 10, "Volume Indicator", "Down",
        "m_colorVolDown"),

    Int("period", "MACD Short", &S::m_macdShort, 0, 255, kIndicators, 0, "MACD", "Shorter Period:", "m_macdShort"),
    Int("period", "MACD Long", &S::m_macdLong, 0, 255, kIndicators, 1, "MACD", "Longer Period:", "m_macdLong"),
    Int("period", "MACD Smoothing", &S::m_macdSmoothing, 0, 255, kIndicators, 2, "MACD",
        "Smoothing Period:", "m_macdSmoothing"),
    Int("period", "RSI", &S::m_rsiPeriod, 0, 255, kIndicators, 3, "Relative Strength Indicator (RSI)",
        "Period:", "m_rsiPeriod"),
    Int("period", "Momentum", &S::m_momentumPeriod, 0, 255, kIndicators, 4, "Momentum", "Period:", "m_momentumPeriod"),
    Int("period", "Stochastic %K", &S::m_stochK, 0, 255, kIndicators, 5, "Stochastic", "%K Period:", "m_stochK"),
    Int("period", "Stochastic %D", &S::m_stochD, 0, 255, kIndicators, 6, "Stochastic", "%D Period:", "m_stochD"),
    Int("period", "Stochastic %D Smoothing", &S::m_stochDSmoothing, 0, 255, kIndicators, 7, "Stochastic",
        "%D Smoothing:", "m_stochDSmoothing"),
    Int("period", "Bollinger Period", &S::m_bollingerPeriod, 1, 10000, kMovingAverages, 0, "", "Bollinger Period",
        "m_bollingerPeriod"),
    Int("period", "Bollinger Std Dev", &S::m_bollingerStdDev, 1, 5, kMovingAverages, 1, "", "Bollinger Std Dev",
        "m_bollingerStdDev"),
    Text("period", "Ticker", &S::m_compareTicker, kMaxTicker, kMovingAverages, 2, "Compare To Symbol",
         "m_compareTicker"),
    Int("period", "EMA Line 1", &S::m_emaLine1, 0, 10000, kMovingAverages, 3, "", "EMA Line 1", "m_emaLine1"),
    Int("period", "EMA Line 2", &S::m_emaLine2, 0, 10000, kMovingAverages, 6, "", "EMA Line 2", "m_emaLine2"),
    Int("period", "SMA Line 1", &S::m_smaLine1, 0, 10000, kMovingAverages, 4, "", "SMA Line 1", "m_smaLine1"),
    Int("period", "SMA Line 2", &S::m_smaLine2, 0, 10000, kMovingAverages, 5, "", "SMA Line 2", "m_smaLine2"),
    Int("period", "Volume", &S::m_volumeAvgPeriod, 1, 10000, kMovingAverages, 7, "", "Avg Volume", "m_volumeAvgPeriod"),

    Int("Watch Lists", "update minutes", &S::m_watchRefreshMinutes, 0, 60, kWatchLists, 0, "Update",
        "Update watch lists every", "m_watchRefreshMinutes"),

    // Beside the colours on the Color page.
    Int("Appearance", "dark palette", &S::m_darkPalette, 0, 1, kColor, 12, "Appearance", "Dark palette",
        "m_darkPalette"),
    Int("Appearance", "modern", &S::m_modernLook, 0, 1, kColor, 13, "Appearance", "Modern appearance", "m_modernLook"),
    Int("Quote Service", "Provider", &S::m_provider, 0, kDataProviderCount - 1, kWatchLists, 1, "Data Service",
        "Provider:", "m_provider"),
    Int("Quote Service", "History Years", &S::m_historyYears, 0, 200, kWatchLists, 2, "Data Service",
        "History:", "m_historyYears"),
    Text("Quote Service", "stooq", &S::m_stooqBase, kMaxBaseUrl, kWatchLists, 3, "stooq:", "m_stooqBase"),
    Text("Quote Service", "alphavantage", &S::m_alphaVantageBase, kMaxBaseUrl, kWatchLists, 4,
         "Alpha Vantage:", "m_alphaVantageBase"),
    Text("Quote Service", "yahoo", &S::m_yahooBase, kMaxBaseUrl, kWatchLists, 5, "Yahoo:", "m_yahooBase"),
}};

// The chart rows, for example, stand in the table with positions 0, 4, 5, 3, 2, 1, 6, 7 and come
// out as Type, Timeline, SMA, EMA, bollinger, compare, show data, avg vol. Rows that share a group
// box hold adjacent positions, such as 0 to 6 for "Price Chart Lines", so each group comes out in
// one run. No row names kWatchLists, so that page gets an empty list.
std::vector<const SettingsField*> FieldsOfPage(PrefPage page)
{
    // The pointers lead into the constant table: they stay valid while the program runs, and the
    // caller must not delete them.
    std::vector<const SettingsField*> fields;
    for (const SettingsField& field : kSettingsFields)
        if (field.page == page)
            fields.push_back(&field);
    // std::sort does not keep the order of equal elements, so the positions within one page have
    // to be distinct.
    std::sort(fields.begin(), fields.end(),
              [](const SettingsField* a, const SettingsField* b) { return a->pagePosition < b->pagePosition; });
    return fields;
}

// The value is copied as it is, without clamping to the row's range. One of the two pointers must
// be set: the array has a fixed length of 36, and a slot left without a row would have both null,
// which makes the text branch undefined.
void CopyField(const SettingsField& field, CChartSettings& to, const CChartSettings& from)
{
    if (field.member != nullptr)
        to.*field.member = from.*field.member;
    else
        to.*field.text = from.*field.text;
}

} // namespace crv
