#pragma once

// The integer settings with the range the program has always worked in, written out
// here and not read from the settings table, so that a wrong row there shows.
struct ExpectedRange {
    // Section and key together find the value in a profile; the key alone is not unique, as
    // "price" and "compare" show.
    const char* section;
    const char* key;
    const char* objectName; // the control on the Preferences sheet
    // Both limits are accepted values. A range of 0 to 255 takes 0 and 255 and refuses -1 and 256.
    int minimum;
    int maximum;
    bool typed; // an edit box of the Indicators or Moving Averages page
};

inline constexpr ExpectedRange kExpectedRanges[] = {
    {"price", "Type", "m_priceType", 0, 3, false},
    {"price", "bollinger", "m_showBollinger", 0, 1, false},
    {"price", "compare", "m_showCompare", 0, 1, false},
    {"price", "EMA", "m_showEma", 0, 1, false},
    {"price", "SMA", "m_showSma", 0, 1, false},
    {"price", "Timeline", "m_timeline", 0, 3, false},
    {"price", "show data", "m_showData", 0, 1, false},
    {"price", "avg vol", "m_avgVolume", 0, 1, false},
    {"Line Colors", "price", "m_colorPrice", 0, 14, false},
    {"Line Colors", "sma2", "m_colorSma2", 0, 14, false},
    {"Line Colors", "sma1", "m_colorSma1", 0, 14, false},
    {"Line Colors", "slow", "m_colorSlow", 0, 14, false},
    {"Line Colors", "fast", "m_colorFast", 0, 14, false},
    {"Line Colors", "ema2", "m_colorEma2", 0, 14, false},
    {"Line Colors", "ema1", "m_colorEma1", 0, 14, false},
    {"Line Colors", "compare", "m_colorCompare", 0, 14, false},
    {"Line Colors", "bollinger", "m_colorBollinger", 0, 14, false},
    {"Line Colors", "vol avg", "m_colorVolAvg", 0, 14, false},
    {"Line Colors", "vol up", "m_colorVolUp", 0, 14, false},
    {"Line Colors", "vol down", "m_colorVolDown", 0, 14, false},
    {"period", "MACD Short", "m_macdShort", 0, 255, true},
    {"period", "MACD Long", "m_macdLong", 0, 255, true},
    {"period", "MACD Smoothing", "m_macdSmoothing", 0, 255, true},
    {"period", "RSI", "m_rsiPeriod", 0, 255, true},
    {"period", "Momentum", "m_momentumPeriod", 0, 255, true},
    {"period", "Stochastic %K", "m_stochK", 0, 255, true},
    {"period", "Stochastic %D", "m_stochD", 0, 255, true},
    {"period", "Stochastic %D Smoothing", "m_stochDSmoothing", 0, 255, true},
    {"period", "Bollinger Period", "m_bollingerPeriod", 1, 10000, true},
    {"period", "Bollinger Std Dev", "m_bollingerStdDev", 1, 5, true},
    {"period", "EMA Line 1", "m_emaLine1", 0, 10000, true},
    {"period", "EMA Line 2", "m_emaLine2", 0, 10000, true},
    {"period", "SMA Line 1", "m_smaLine1", 0, 10000, true},
    {"period", "SMA Line 2", "m_smaLine2", 0, 10000, true},
    {"period", "Volume", "m_volumeAvgPeriod", 1, 10000, true},
    {"Watch Lists", "update minutes", "m_watchRefreshMinutes", 0, 60, false},
    {"Appearance", "dark palette", "m_darkPalette", 0, 1, false},
    {"Appearance", "modern", "m_modernLook", 0, 1, false},
    {"Quote Service", "Provider", "m_provider", 0, 3, false},
    {"Quote Service", "History Years", "m_historyYears", 0, 200, false},
};
