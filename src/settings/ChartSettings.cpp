#include "settings/ChartSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsFields.h"

#include <algorithm>

namespace {

constexpr const char* kIndicatorKeys[crv::kIndicatorPaneCount] = {"ind1", "ind2", "ind3", "ind4", "ind5", "ind6"};

} // namespace

const char* crv::IndicatorName(int code)
{
    static const char* const kNames[] = {"None", "MACD",       "MACD Histogram",  "Momentum",
                                         "RSI",  "Stochastic", "Slow Stochastic", "Volume"};
    return (code >= 0 && code <= kLastIndicatorCode) ? kNames[code] : "";
}

void CChartSettings::LoadSettings(const crv::Profile& profile)
{
    const CChartSettings defaults;
    for (int i = 0; i < crv::kIndicatorPaneCount; ++i)
        m_indicators[i] = profile.GetInt("indicators", kIndicatorKeys[i], defaults.m_indicators[i]);
    for (const crv::SettingsField& field : crv::kSettingsFields) {
        if (field.member != nullptr)
            this->*field.member = profile.GetInt(field.section, field.key, defaults.*field.member);
        else
            this->*field.text = profile.GetString(field.section, field.key, defaults.*field.text);
    }
}

void CChartSettings::LoadQuoteServer(const crv::Profile& profile)
{
    constexpr int basic = static_cast<int>(crv::QuoteServer::Basic);
    m_quoteServer = profile.GetInt("Watch Lists", "server", basic);
    if (m_quoteServer == 2)
        m_quoteServer = basic;
}

int crv::ShownQuoteServer(const CChartSettings& settings)
{
    return ProviderHasBidAsk(ProviderFromSetting(settings.m_provider)) ? settings.m_quoteServer
                                                                       : static_cast<int>(QuoteServer::Basic);
}

crv::QuoteServer crv::QuoteServerOf(const CChartSettings& settings)
{
    // Only the classic service has bid and ask: the others fill the basic columns.
    if (!crv::ProviderHasBidAsk(crv::ProviderFromSetting(settings.m_provider)))
        return QuoteServer::Basic;
    return settings.m_quoteServer == static_cast<int>(QuoteServer::RealTime) ? QuoteServer::RealTime
                                                                             : QuoteServer::Basic;
}

bool CChartSettings::SaveSettings(crv::Profile& profile) const
{
    bool ok = true;
    for (int i = 0; i < crv::kIndicatorPaneCount; ++i)
        ok &= profile.WriteInt("indicators", kIndicatorKeys[i], m_indicators[i]);
    for (const crv::SettingsField& field : crv::kSettingsFields) {
        if (field.member != nullptr)
            ok &= profile.WriteInt(field.section, field.key, this->*field.member);
        else
            ok &= profile.WriteString(field.section, field.key, this->*field.text);
    }
    ok &= profile.WriteInt("Watch Lists", "server", m_quoteServer);
    return ok;
}

CChartSettings CChartSettings::Clamped() const
{
    CChartSettings result = *this;
    for (int& code : result.m_indicators)
        if (code < 0 || code > crv::kLastIndicatorCode)
            code = crv::kIndicatorNone;
    for (const crv::SettingsField& field : crv::kSettingsFields) {
        if (field.member == nullptr) {
            std::string& text = result.*field.text;
            if (text.size() > static_cast<std::size_t>(field.maximum))
                text.resize(static_cast<std::size_t>(field.maximum));
            continue;
        }
        int& value = result.*field.member;
        if (crv::IsFlag(field))
            value = value != 0 ? 1 : 0;
        else
            value = std::clamp(value, field.minimum, field.maximum);
    }
    result.m_quoteServer = std::clamp(result.m_quoteServer, 0, 1);
    return result;
}
