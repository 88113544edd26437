#include "settings/ChartSettings.h"

#include "settings/LineColor.h"
#include "settings/Profile.h"

#include <algorithm>

namespace {

// One integer field, its profile place and the range the program works in.
struct IntField {
    const char* section;
    const char* key;
    int CChartSettings::*member;
    int minimum;
    int maximum;
};

constexpr int kMaxColor = kLineColorCount - 1;

// The profile order: price, Line Colors, then period (the ticker sits between
// "Bollinger Std Dev" and "EMA Line 1"; kTickerPosition says where).
constexpr IntField kFields[] = {
    {"price", "Type", &CChartSettings::m_priceType, 0, 3},
    {"price", "bollinger", &CChartSettings::m_showBollinger, 0, 1},
    {"price", "compare", &CChartSettings::m_showCompare, 0, 1},
    {"price", "EMA", &CChartSettings::m_showEma, 0, 1},
    {"price", "SMA", &CChartSettings::m_showSma, 0, 1},
    {"price", "Timeline", &CChartSettings::m_timeline, 0, 3},
    {"price", "show data", &CChartSettings::m_showData, 0, 1},
    {"price", "avg vol", &CChartSettings::m_avgVolume, 0, 1},
    {"Line Colors", "price", &CChartSettings::m_colorPrice, 0, kMaxColor},
    {"Line Colors", "sma2", &CChartSettings::m_colorSma2, 0, kMaxColor},
    {"Line Colors", "sma1", &CChartSettings::m_colorSma1, 0, kMaxColor},
    {"Line Colors", "slow", &CChartSettings::m_colorSlow, 0, kMaxColor},
    {"Line Colors", "fast", &CChartSettings::m_colorFast, 0, kMaxColor},
    {"Line Colors", "ema2", &CChartSettings::m_colorEma2, 0, kMaxColor},
    {"Line Colors", "ema1", &CChartSettings::m_colorEma1, 0, kMaxColor},
    {"Line Colors", "compare", &CChartSettings::m_colorCompare, 0, kMaxColor},
    {"Line Colors", "bollinger", &CChartSettings::m_colorBollinger, 0, kMaxColor},
    {"Line Colors", "vol avg", &CChartSettings::m_colorVolAvg, 0, kMaxColor},
    {"Line Colors", "vol up", &CChartSettings::m_colorVolUp, 0, kMaxColor},
    {"Line Colors", "vol down", &CChartSettings::m_colorVolDown, 0, kMaxColor},
    {"period", "MACD Short", &CChartSettings::m_macdShort, 0, 255},
    {"period", "MACD Long", &CChartSettings::m_macdLong, 0, 255},
    {"period", "MACD Smoothing", &CChartSettings::m_macdSmoothing, 0, 255},
    {"period", "RSI", &CChartSettings::m_rsiPeriod, 0, 255},
    {"period", "Momentum", &CChartSettings::m_momentumPeriod, 0, 255},
    {"period", "Stochastic %K", &CChartSettings::m_stochK, 0, 255},
    {"period", "Stochastic %D", &CChartSettings::m_stochD, 0, 255},
    {"period", "Stochastic %D Smoothing", &CChartSettings::m_stochDSmoothing, 0, 255},
    {"period", "Bollinger Period", &CChartSettings::m_bollingerPeriod, 1, 10000},
    {"period", "Bollinger Std Dev", &CChartSettings::m_bollingerStdDev, 1, 5},
    {"period", "EMA Line 1", &CChartSettings::m_emaLine1, 0, 10000},
    {"period", "EMA Line 2", &CChartSettings::m_emaLine2, 0, 10000},
    {"period", "SMA Line 1", &CChartSettings::m_smaLine1, 0, 10000},
    {"period", "SMA Line 2", &CChartSettings::m_smaLine2, 0, 10000},
    {"period", "Volume", &CChartSettings::m_volumeAvgPeriod, 1, 10000},
};
constexpr std::size_t kTickerPosition = 30; // index of "EMA Line 1" above

constexpr bool SameText(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
static_assert(SameText(kFields[kTickerPosition].key, "EMA Line 1"), "the ticker is stored before EMA Line 1");

constexpr const char* kIndicatorKeys[kIndicatorPaneCount] = {"ind1", "ind2", "ind3", "ind4", "ind5", "ind6"};

} // namespace

const char* IndicatorName(int code)
{
    static const char* const kNames[] = {"None", "MACD",       "MACD Histogram",  "Momentum",
                                         "RSI",  "Stochastic", "Slow Stochastic", "Volume"};
    return (code >= 0 && code <= kLastIndicatorCode) ? kNames[code] : "";
}

void CChartSettings::LoadSettings(const Profile& profile)
{
    const CChartSettings defaults;
    for (int i = 0; i < kIndicatorPaneCount; ++i)
        m_indicators[i] = profile.GetProfileInt("indicators", kIndicatorKeys[i], defaults.m_indicators[i]);
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        if (i == kTickerPosition)
            m_compareTicker = profile.GetProfileString("period", "Ticker", defaults.m_compareTicker);
        const IntField& field = kFields[i];
        this->*field.member = profile.GetProfileInt(field.section, field.key, defaults.*field.member);
    }
}

void CChartSettings::LoadQuoteServer(const Profile& profile)
{
    constexpr int basic = static_cast<int>(crv::QuoteServer::Basic);
    m_quoteServer = profile.GetProfileInt("Watch Lists", "server", basic);
    if (m_quoteServer == 2)
        m_quoteServer = basic;
}

crv::QuoteServer crv::QuoteServerOf(const CChartSettings& settings)
{
    return settings.m_quoteServer == static_cast<int>(QuoteServer::RealTime) ? QuoteServer::RealTime
                                                                             : QuoteServer::Basic;
}

bool CChartSettings::SaveSettings(Profile& profile) const
{
    bool ok = true;
    for (int i = 0; i < kIndicatorPaneCount; ++i)
        ok &= profile.WriteProfileInt("indicators", kIndicatorKeys[i], m_indicators[i]);
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        if (i == kTickerPosition)
            ok &= profile.WriteProfileString("period", "Ticker", m_compareTicker);
        const IntField& field = kFields[i];
        ok &= profile.WriteProfileInt(field.section, field.key, this->*field.member);
    }
    ok &= profile.WriteProfileInt("Watch Lists", "server", m_quoteServer);
    return ok;
}

CChartSettings CChartSettings::Clamped() const
{
    CChartSettings result = *this;
    for (int& code : result.m_indicators)
        if (code < 0 || code > kLastIndicatorCode)
            code = kIndicatorNone;
    for (const IntField& field : kFields) {
        int& value = result.*field.member;
        // A flag stored as any non-zero value means "on".
        if (field.minimum == 0 && field.maximum == 1)
            value = value != 0 ? 1 : 0;
        else
            value = std::clamp(value, field.minimum, field.maximum);
    }
    if (result.m_compareTicker.size() > kMaxCompareTickerLength)
        result.m_compareTicker.resize(kMaxCompareTickerLength);
    result.m_quoteServer = std::clamp(result.m_quoteServer, 0, 1);
    return result;
}
