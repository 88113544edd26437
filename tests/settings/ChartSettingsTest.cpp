#include "settings/ChartSettings.h"
#include "settings/LineColor.h"
#include "settings/MemoryProfile.h"

#include <gtest/gtest.h>

TEST(ChartSettings, FirstStartGivesTheDefaults)
{
    const crv::MemoryProfile empty;
    CChartSettings settings;
    settings.m_priceType = 3;
    settings.m_compareTicker = "X";
    settings.LoadSettings(empty);
    settings.LoadQuoteServer(empty);
    EXPECT_EQ(settings.m_indicators, (std::array<int, 6>{7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(settings.m_priceType, crv::kPriceHighLowClose);
    EXPECT_EQ(settings.m_timeline, 2);
    EXPECT_EQ(settings.m_showBollinger + settings.m_showCompare + settings.m_showEma + settings.m_showSma, 0);
    EXPECT_EQ(settings.m_showData, 0);
    EXPECT_EQ(settings.m_avgVolume, 1);
    EXPECT_EQ(settings.m_compareTicker, "^SPX");
    EXPECT_EQ(settings.m_quoteServer, 0);
    EXPECT_TRUE(settings == CChartSettings{});
}

TEST(ChartSettings, EveryFieldHasItsSectionKeyAndDefault)
{
    const CChartSettings d;
    const struct {
        const char* section;
        const char* key;
        int value;
    } cases[] = {
        {"indicators", "ind1", 7},
        {"indicators", "ind2", 0},
        {"indicators", "ind6", 0},
        {"price", "Type", 1},
        {"price", "bollinger", 0},
        {"price", "compare", 0},
        {"price", "EMA", 0},
        {"price", "SMA", 0},
        {"price", "Timeline", 2},
        {"price", "show data", 0},
        {"price", "avg vol", 1},
        {"Line Colors", "price", 9},
        {"Line Colors", "sma2", 10},
        {"Line Colors", "sma1", 12},
        {"Line Colors", "slow", 12},
        {"Line Colors", "fast", 9},
        {"Line Colors", "ema2", 1},
        {"Line Colors", "ema1", 2},
        {"Line Colors", "compare", 6},
        {"Line Colors", "bollinger", 0},
        {"Line Colors", "vol avg", 0},
        {"Line Colors", "vol up", 9},
        {"Line Colors", "vol down", 12},
        {"period", "MACD Short", 12},
        {"period", "MACD Long", 26},
        {"period", "MACD Smoothing", 9},
        {"period", "RSI", 14},
        {"period", "Momentum", 12},
        {"period", "Stochastic %K", 5},
        {"period", "Stochastic %D", 3},
        {"period", "Stochastic %D Smoothing", 3},
        {"period", "Bollinger Period", 20},
        {"period", "Bollinger Std Dev", 2},
        {"period", "EMA Line 1", 13},
        {"period", "EMA Line 2", 50},
        {"period", "SMA Line 1", 50},
        {"period", "SMA Line 2", 200},
        {"period", "Volume", 50},
        {"Watch Lists", "update minutes", 0},
        {"Appearance", "dark palette", 0},
        {"Appearance", "modern", 0},
        {"Watch Lists", "server", 0},
        {"Quote Service", "Provider", 0},
        {"Quote Service", "History Years", 2},
    };
    crv::MemoryProfile profile;
    ASSERT_TRUE(d.SaveSettings(profile));
    for (const auto& c : cases) {
        EXPECT_TRUE(profile.Contains(c.section, c.key)) << c.section << "/" << c.key;
        EXPECT_EQ(profile.GetInt(c.section, c.key, -12345), c.value) << c.section << "/" << c.key;
    }
    EXPECT_EQ(profile.GetString("period", "Ticker"), "^SPX");
    EXPECT_EQ(profile.GetString("Quote Service", "stooq"), "https://stooq.com");
    EXPECT_EQ(profile.GetString("Quote Service", "alphavantage"), "https://www.alphavantage.co");
    EXPECT_EQ(profile.GetString("Quote Service", "yahoo"), "https://query1.finance.yahoo.com");
    // Six indicators, 8 price, 12 colours, 16 periods with the ticker, the update
    // minutes, 2 appearance switches, 1 server, the provider, the years of history and
    // three base URLs.
    EXPECT_EQ(profile.Size(), 6u + 8u + 12u + 16u + 1u + 2u + 1u + 5u);
}

TEST(ChartSettings, SaveThenLoadGivesBackEveryField)
{
    CChartSettings written;
    written.m_indicators = {1, 0, 4, 7, 2, 6};
    crv::MemoryProfile profile;
    int next = 100;
    written.m_priceType = 3;
    written.m_showBollinger = 1;
    written.m_showEma = 1;
    written.m_timeline = 0;
    written.m_avgVolume = 0;
    written.m_colorPrice = 14;
    written.m_colorVolDown = 3;
    written.m_macdShort = next++;
    written.m_macdLong = next++;
    written.m_rsiPeriod = next++;
    written.m_stochDSmoothing = next++;
    written.m_bollingerPeriod = 9999;
    written.m_bollingerStdDev = 5;
    written.m_compareTicker = "QQQ";
    written.m_emaLine1 = 7;
    written.m_smaLine2 = 10000;
    written.m_volumeAvgPeriod = 3;
    written.m_darkPalette = 1;
    written.m_modernLook = 1;
    written.m_quoteServer = 1;
    ASSERT_TRUE(written.SaveSettings(profile));
    EXPECT_EQ(profile.GetInt("Appearance", "dark palette", -1), 1);
    EXPECT_EQ(profile.GetInt("Appearance", "modern", -1), 1);

    CChartSettings read;
    read.LoadSettings(profile);
    read.LoadQuoteServer(profile);
    EXPECT_TRUE(read == written);
}

TEST(ChartSettings, StoredServerTwoIsReadAndWrittenBackAsZero)
{
    crv::MemoryProfile profile;
    profile.WriteInt("Watch Lists", "server", 2);
    CChartSettings settings;
    settings.LoadQuoteServer(profile);
    EXPECT_EQ(settings.m_quoteServer, 0);
    settings.SaveSettings(profile);
    EXPECT_EQ(profile.GetInt("Watch Lists", "server", -1), 0);

    profile.WriteInt("Watch Lists", "server", 1);
    settings.LoadQuoteServer(profile);
    EXPECT_EQ(settings.m_quoteServer, 1);
}

// QuoteServerOf sends values other than 1 to the basic server, while IsQuoteServer accepts just 0
// and 1. A stored 2 is therefore served by Basic although it does not count as a server number.
TEST(ChartSettings, OnlyServerOneAsksTheRealTimeServer)
{
    const std::pair<int, crv::QuoteServer> cases[] = {
        {0, crv::QuoteServer::Basic},  {1, crv::QuoteServer::RealTime}, {2, crv::QuoteServer::Basic},
        {-1, crv::QuoteServer::Basic}, {7, crv::QuoteServer::Basic},
    };
    for (const auto& [stored, server] : cases) {
        CChartSettings settings;
        settings.m_quoteServer = stored;
        EXPECT_EQ(crv::QuoteServerOf(settings), server) << stored;
        EXPECT_EQ(crv::IsQuoteServer(stored), stored == 0 || stored == 1) << stored;
    }
}

TEST(ChartSettings, LoadKeepsValuesAsStoredAndClampedBringsThemIntoRange)
{
    crv::MemoryProfile profile;
    profile.WriteInt("indicators", "ind1", 99);
    profile.WriteInt("indicators", "ind2", -3);
    profile.WriteInt("indicators", "ind3", 4);
    profile.WriteInt("Line Colors", "price", 15);
    profile.WriteInt("Line Colors", "sma1", -1);
    profile.WriteInt("period", "RSI", 100000);
    profile.WriteInt("period", "Bollinger Period", 0);
    profile.WriteInt("period", "Bollinger Std Dev", 9);
    profile.WriteInt("period", "SMA Line 2", -50);
    profile.WriteInt("price", "Type", 8);
    profile.WriteInt("price", "Timeline", -1);
    profile.WriteInt("price", "SMA", 5);
    profile.WriteString("period", "Ticker", "TOOLONGSYMBOL");

    CChartSettings settings;
    settings.LoadSettings(profile);
    EXPECT_EQ(settings.m_indicators[0], 99); // not validated on reading
    EXPECT_EQ(settings.m_rsiPeriod, 100000);

    const CChartSettings used = settings.Clamped();
    EXPECT_EQ(used.m_indicators, (std::array<int, 6>{0, 0, 4, 0, 0, 0}));
    EXPECT_EQ(used.m_colorPrice, 14);
    EXPECT_EQ(used.m_colorSma1, 0);
    EXPECT_EQ(used.m_rsiPeriod, 255);
    EXPECT_EQ(used.m_bollingerPeriod, 1);
    EXPECT_EQ(used.m_bollingerStdDev, 5);
    EXPECT_EQ(used.m_smaLine2, 0);
    EXPECT_EQ(used.m_priceType, 3);
    EXPECT_EQ(used.m_timeline, 0);
    EXPECT_EQ(used.m_showSma, 1);
    EXPECT_EQ(used.m_compareTicker, "TOOLONGS");
    EXPECT_TRUE(CChartSettings{}.Clamped() == CChartSettings{});
}

TEST(ChartSettings, SaveReportsAFailedWrite)
{
    crv::MemoryProfile readOnly;
    readOnly.m_failWrites = true;
    EXPECT_FALSE(CChartSettings{}.SaveSettings(readOnly));
}

TEST(LineColorTable, FifteenColoursBlackFirstCyanLastAndClampedLookups)
{
    EXPECT_EQ(g_lineColorTable.size(), 15u);
    EXPECT_EQ(g_lineColorTable[0], (crv::LineColor{0, 0, 0}));
    EXPECT_EQ(g_lineColorTable[7], (crv::LineColor{192, 192, 192}));
    EXPECT_EQ(g_lineColorTable[9], (crv::LineColor{255, 0, 0}));
    EXPECT_EQ(g_lineColorTable[14], (crv::LineColor{0, 255, 255}));
    for (const crv::LineColor& c : g_lineColorTable)
        EXPECT_FALSE(c == (crv::LineColor{255, 255, 255}));
    EXPECT_EQ(crv::PaletteColor(-5), g_lineColorTable[0]);
    EXPECT_EQ(crv::PaletteColor(15), g_lineColorTable[14]);
    EXPECT_EQ(crv::PaletteColor(12), g_lineColorTable[12]);
}

TEST(IndicatorCodes, NamesFollowTheComboOrder)
{
    const char* expected[] = {"None", "MACD",       "MACD Histogram",  "Momentum",
                              "RSI",  "Stochastic", "Slow Stochastic", "Volume"};
    for (int code = 0; code <= crv::kLastIndicatorCode; ++code)
        EXPECT_STREQ(crv::IndicatorName(code), expected[code]);
    EXPECT_STREQ(crv::IndicatorName(8), "");
    EXPECT_STREQ(crv::IndicatorName(-1), "");
}
