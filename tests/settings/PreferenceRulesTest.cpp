#include "settings/PreferenceRules.h"
#include "settings/MemoryProfile.h"
#include "settings/QuoteServiceAddresses.h"
#include "settings/SettingsFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A record in which every field differs from its default.
CChartSettings AllChanged()
{
    CChartSettings s;
    s.m_indicators = {1, 2, 3, 0, 0, 0};
    s.m_priceType = 3;
    s.m_showBollinger = s.m_showCompare = s.m_showEma = s.m_showSma = s.m_showData = 1;
    s.m_avgVolume = 0;
    s.m_timeline = 0;
    int color = 3;
    for (const crv::SettingsField* field : crv::FieldsOfPage(crv::PrefPage::kColor))
        s.*field->member = color++;
    for (crv::PrefPage page : {crv::PrefPage::kIndicators, crv::PrefPage::kMovingAverages})
        for (const crv::SettingsField* field : crv::FieldsOfPage(page))
            if (field->member != nullptr)
                s.*field->member =
                    field->minimum + 1 == CChartSettings{}.*field->member ? field->minimum : field->minimum + 1;
    s.m_compareTicker = "^DJI";
    s.m_quoteServer = 1;
    s.m_provider = 2;
    s.m_historyYears = 10;
    s.m_stooqBase = "http://127.0.0.1:1";
    s.m_alphaVantageBase = "http://127.0.0.1:2";
    s.m_yahooBase = "http://127.0.0.1:3";
    s.m_watchRefreshMinutes = 5;
    return s;
}

bool SameField(const crv::SettingsField& field, const CChartSettings& a, const CChartSettings& b)
{
    // A row points either to an integer or to a text member, and a null integer pointer selects
    // the text. A row with neither would dereference a null member pointer here.
    return field.member != nullptr ? a.*field.member == b.*field.member : a.*field.text == b.*field.text;
}

} // namespace

TEST(PreferenceRules, EachResetRestoresOnlyItsOwnPage)
{
    const CChartSettings defaults;
    const CChartSettings changed = AllChanged();
    for (const crv::SettingsField& field : crv::kSettingsFields)
        ASSERT_FALSE(SameField(field, changed, defaults)) << field.objectName;

    for (crv::PrefPage page : {crv::PrefPage::kColor, crv::PrefPage::kIndicators, crv::PrefPage::kMovingAverages}) {
        CChartSettings reset = changed;
        crv::ResetPage(reset, page);
        for (const crv::SettingsField& field : crv::kSettingsFields)
            EXPECT_TRUE(SameField(field, reset, field.page == page ? defaults : changed)) << field.objectName;
        // Indicator codes and the server are on pages without Reset.
        EXPECT_EQ(reset.m_indicators, changed.m_indicators);
        EXPECT_EQ(reset.m_quoteServer, 1);
    }

    CChartSettings averages = changed;
    crv::ResetPage(averages, crv::PrefPage::kMovingAverages);
    EXPECT_EQ(averages.m_compareTicker, "^SPX");
    EXPECT_EQ(averages.m_emaLine1, 13);
    EXPECT_EQ(averages.m_emaLine2, 50);
    EXPECT_EQ(averages.m_smaLine1, 50);
    EXPECT_EQ(averages.m_smaLine2, 200);
    EXPECT_EQ(averages.m_bollingerPeriod, 20);
    EXPECT_EQ(averages.m_bollingerStdDev, 2);
    EXPECT_EQ(averages.m_volumeAvgPeriod, 50);
    EXPECT_EQ(averages.m_rsiPeriod, changed.m_rsiPeriod);
    EXPECT_EQ(averages.m_colorPrice, changed.m_colorPrice);
    EXPECT_EQ(averages.m_priceType, 3);
    EXPECT_EQ(averages.m_showData, 1);
}

TEST(PreferenceRules, FieldTableHoldsEveryFieldOnce)
{
    std::vector<int CChartSettings::*> members;
    int texts = 0;
    for (const crv::SettingsField& field : crv::kSettingsFields) {
        if (field.member == nullptr) {
            ++texts;
            continue;
        }
        EXPECT_EQ(std::find(members.begin(), members.end(), field.member), members.end()) << field.objectName;
        members.push_back(field.member);
    }
    // 8 display defaults, 12 colours, 8 indicator periods, 7 moving-average page integers,
    // the minutes between watch-list updates, 2 appearance switches, the provider and the
    // years of history; the compare symbol and three base URLs.
    EXPECT_EQ(members.size(), 40u);
    EXPECT_EQ(texts, 4);
}

TEST(PreferenceRules, IntegerTextsAreCheckedAgainstTheirRanges)
{
    const struct {
        const char* text;
        int minimum;
        int maximum;
        std::optional<int> value;
        const char* message;
    } cases[] = {
        {"0", 0, 255, 0, ""},
        {"255", 0, 255, 255, ""},
        {"256", 0, 255, std::nullopt, "Please enter an integer between 0 and 255."},
        {"0", 1, 10000, std::nullopt, "Please enter an integer between 1 and 10000."},
        {"6", 1, 5, std::nullopt, "Please enter an integer between 1 and 5."},
        {"-1", 0, 255, std::nullopt, "Please enter an integer between 0 and 255."},
        {" 14 ", 0, 255, 14, ""},
        {"+7", 0, 255, 7, ""},
        {"", 0, 255, std::nullopt, "Please enter an integer."},
        {"abc", 0, 255, std::nullopt, "Please enter an integer."},
        {"12a", 0, 255, std::nullopt, "Please enter an integer."},
        {"1 2", 0, 255, std::nullopt, "Please enter an integer."},
        {"-", 0, 255, std::nullopt, "Please enter an integer."},
        {"3.5", 0, 255, std::nullopt, "Please enter an integer."},
        {"99999999999", 0, 10000, std::nullopt, "Please enter an integer."},
    };
    for (const auto& c : cases) {
        const crv::PrefCheck check = crv::CheckIntegerText(c.text, c.minimum, c.maximum);
        EXPECT_EQ(check.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(check.message, c.message) << '"' << c.text << '"';
    }
    EXPECT_EQ(crv::CheckTextLength(8, 8), "");
    EXPECT_EQ(crv::CheckTextLength(9, 8), "Please enter no more than 8 characters.");
}

TEST(PreferenceRules, CompactionKeepsNonZeroCodesInOrder)
{
    using Codes = std::array<int, 6>;
    const std::pair<Codes, Codes> cases[] = {
        {{0, 1, 0, 4, 0, 0}, {1, 4, 0, 0, 0, 0}}, {{0, 0, 4, 0, 0, 0}, {4, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, {{7, 6, 5, 4, 3, 2}, {7, 6, 5, 4, 3, 2}},
        {{0, 0, 0, 0, 0, 7}, {7, 0, 0, 0, 0, 0}},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(crv::CompactIndicatorCodes(in), out);
}

TEST(PreferenceRules, TakingUnchangedValuesChangesNothing)
{
    CChartSettings record = AllChanged();
    const CChartSettings before = record;
    const crv::PreferencesChange change = crv::TakePreferences(record, before);
    EXPECT_FALSE(change.indicatorsChanged);
    EXPECT_FALSE(change.serverChanged);
    EXPECT_EQ(record, before);

    // Codes stored out of order by an edited profile are left as they are when unchanged.
    record.m_indicators = {0, 7, 0, 0, 0, 0};
    CChartSettings sheet = record;
    EXPECT_FALSE(crv::TakePreferences(record, sheet).indicatorsChanged);
    EXPECT_EQ(record.m_indicators, (std::array<int, 6>{0, 7, 0, 0, 0, 0}));
}

TEST(PreferenceRules, TakingASheetCopiesEveryPageAndCompactsChangedCodes)
{
    CChartSettings record;
    CChartSettings sheet = AllChanged();
    sheet.m_indicators = {0, 0, 4, 0, 0, 0};
    const crv::PreferencesChange change = crv::TakePreferences(record, sheet);
    EXPECT_TRUE(change.indicatorsChanged);
    EXPECT_TRUE(change.serverChanged);
    EXPECT_EQ(record.m_indicators, (std::array<int, 6>{4, 0, 0, 0, 0, 0}));
    CChartSettings expected = sheet;
    expected.m_indicators = record.m_indicators;
    EXPECT_EQ(record, expected);

    // Colours and periods alone: no relayout, no server change.
    CChartSettings colours = record;
    CChartSettings sheet2 = record;
    sheet2.m_colorPrice = 14;
    sheet2.m_rsiPeriod = 0;
    const crv::PreferencesChange change2 = crv::TakePreferences(colours, sheet2);
    EXPECT_FALSE(change2.indicatorsChanged);
    EXPECT_FALSE(change2.serverChanged);
    EXPECT_EQ(colours.m_colorPrice, 14);
    EXPECT_EQ(colours.m_rsiPeriod, 0);

    // A server outside 0 and 1 is stored but no grid is rebuilt for it.
    CChartSettings odd = record;
    CChartSettings sheet3 = record;
    sheet3.m_quoteServer = 2;
    EXPECT_FALSE(crv::TakePreferences(odd, sheet3).serverChanged);
    EXPECT_EQ(odd.m_quoteServer, 2);
}

TEST(PreferenceRules, AProviderWithoutBidAndAskRebuildsARealTimeGrid)
{
    const struct {
        int server;
        int providerBefore;
        int providerAfter;
        bool rebuilt;
    } cases[] = {
        {1, 0, 3, true},  // real-time columns become basic ones
        {1, 3, 0, true},  // and back
        {1, 1, 3, false}, // basic columns either way
        {0, 0, 3, false}, // the basic grid stays
    };
    for (const auto& c : cases) {
        CChartSettings record;
        record.m_quoteServer = c.server;
        record.m_provider = c.providerBefore;
        CChartSettings sheet = record;
        sheet.m_provider = c.providerAfter;
        EXPECT_EQ(crv::TakePreferences(record, sheet).serverChanged, c.rebuilt) << c.providerBefore << c.providerAfter;
        EXPECT_EQ(crv::QuoteServerOf(record) == crv::QuoteServer::RealTime, c.server == 1 && c.providerAfter == 0);
    }
}

TEST(QuoteServiceAddresses, DefaultsReadAndWrite)
{
    crv::MemoryProfile profile;
    crv::QuoteServiceAddresses urls;
    urls.Load(profile);
    EXPECT_EQ(urls.m_history, "http://127.0.0.1:8642");
    EXPECT_EQ(urls.m_basic, "http://127.0.0.1:8642");
    EXPECT_EQ(urls.m_realTime, "http://127.0.0.1:8642");
    EXPECT_EQ(profile.Size(), 0u);

    urls.m_history = "https://quotes.example.com";
    urls.m_realTime = "http://10.0.0.2:9000/base";
    ASSERT_TRUE(urls.Save(profile));
    EXPECT_EQ(profile.GetString("Quote Service", "History"), "https://quotes.example.com");
    EXPECT_EQ(profile.GetString("Quote Service", "Real Time"), "http://10.0.0.2:9000/base");
    profile.WriteString("Quote Service", "Basic", "");
    crv::QuoteServiceAddresses read;
    read.Load(profile);
    EXPECT_EQ(read.m_history, urls.m_history);
    EXPECT_EQ(read.m_basic, "http://127.0.0.1:8642");
    EXPECT_EQ(read.m_realTime, urls.m_realTime);
}

TEST(QuoteServiceAddresses, OnlyHttpAddressesWithAHostAreAccepted)
{
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"http://127.0.0.1:8642", true},
        {"HTTPS://example.com/path", true},
        {"http://h", true},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {"http://", false},
        {"http:///x", false},
        {"http://:80", false},
        {"http://exa mple.com", false},
        {"http://x\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crv::CheckServiceUrl(c.url).empty(), c.accepted) << c.url;
}
