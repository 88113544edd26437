#pragma once

#include "settings/DataProvider.h"
#include "settings/QuoteServer.h"

#include <array>
#include <string>

namespace crv {
class Profile;
}

namespace crv {

// Indicator pane codes, in the order of the Preferences combo boxes.
enum IndicatorCode {
    kIndicatorNone = 0,
    kIndicatorMacd = 1,
    kIndicatorMacdHistogram = 2,
    kIndicatorMomentum = 3,
    kIndicatorRsi = 4,
    kIndicatorStochastic = 5,
    kIndicatorSlowStochastic = 6,
    kIndicatorVolume = 7,
};
constexpr int kIndicatorPaneCount = 6;
constexpr int kLastIndicatorCode = kIndicatorVolume;

// Display text of an indicator code ("None", "MACD", ...); "" for an unknown code.
const char* IndicatorName(int code);

// Price chart types.
enum PriceType { kPriceLine = 0, kPriceHighLowClose = 1, kPriceOpenHighLowClose = 2, kPriceCandlestick = 3 };

} // namespace crv

// The one settings record of the program: display defaults for new charts, line
// colours (palette indices), indicator periods, compare symbol and quote server.
// Values read back from the profile are kept as stored; Clamped() gives the copy
// that charts compute with, so that no edited profile can break a chart.
struct CChartSettings {
    // Display defaults ("indicators", "price").
    std::array<int, crv::kIndicatorPaneCount> m_indicators = {crv::kIndicatorVolume, 0, 0, 0, 0, 0};
    int m_priceType = crv::kPriceHighLowClose;
    int m_showBollinger = 0;
    int m_showCompare = 0;
    int m_showEma = 0;
    int m_showSma = 0;
    int m_timeline = 2;
    int m_showData = 0;
    int m_avgVolume = 1;

    // Line colours ("Line Colors").
    int m_colorPrice = 9;
    int m_colorSma2 = 10;
    int m_colorSma1 = 12;
    int m_colorSlow = 12;
    int m_colorFast = 9;
    int m_colorEma2 = 1;
    int m_colorEma1 = 2;
    int m_colorCompare = 6;
    int m_colorBollinger = 0;
    int m_colorVolAvg = 0;
    int m_colorVolUp = 9;
    int m_colorVolDown = 12;

    // Periods and parameters ("period").
    int m_macdShort = 12;
    int m_macdLong = 26;
    int m_macdSmoothing = 9;
    int m_rsiPeriod = 14;
    int m_momentumPeriod = 12;
    int m_stochK = 5;
    int m_stochD = 3;
    int m_stochDSmoothing = 3;
    int m_bollingerPeriod = 20;
    int m_bollingerStdDev = 2;
    std::string m_compareTicker = "^SPX";
    int m_emaLine1 = 13;
    int m_emaLine2 = 50;
    int m_smaLine1 = 50;
    int m_smaLine2 = 200;
    int m_volumeAvgPeriod = 50;

    // How charts are drawn ("Appearance"): a dark palette, and a modern appearance
    // beside it; both off, the look charts have always had.
    int m_darkPalette = 0;
    int m_modernLook = 0;

    // Watch lists ("Watch Lists").
    int m_quoteServer = static_cast<int>(crv::QuoteServer::Basic);
    // Minutes between the watch lists' own updates; 0: only when asked.
    int m_watchRefreshMinutes = 0;

    // The data service and how much history it is asked for ("Quote Service").
    int m_provider = static_cast<int>(crv::DataProvider::Classic);
    int m_historyYears = crv::kDefaultHistoryYears; // crv::kAllHistory for all
    std::string m_stooqBase = crv::DefaultProviderBase(crv::DataProvider::Stooq);
    std::string m_alphaVantageBase = crv::DefaultProviderBase(crv::DataProvider::AlphaVantage);
    std::string m_yahooBase = crv::DefaultProviderBase(crv::DataProvider::Yahoo);

    // Reads every field but m_quoteServer; a missing key gives its default.
    void LoadSettings(const crv::Profile& profile);
    // Reads "Watch Lists"/"server"; a stored 2 is taken as 0.
    void LoadQuoteServer(const crv::Profile& profile);
    // Writes every field, m_quoteServer last. Returns false if any write failed.
    bool SaveSettings(crv::Profile& profile) const;

    // A copy with every period, colour index, flag and code inside its valid range.
    CChartSettings Clamped() const;

    friend bool operator==(const CChartSettings&, const CChartSettings&) = default;
};

namespace crv {

// Upper limit of the compare symbol's length.
constexpr std::size_t kMaxCompareTickerLength = 8;

} // namespace crv
