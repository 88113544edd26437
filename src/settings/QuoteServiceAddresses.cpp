#include "settings/QuoteServiceAddresses.h"

#include "settings/DataProvider.h"
#include "settings/Profile.h"
#include "settings/SecretStore.h"

#include <cctype>

namespace {

using crv::QuoteServiceAddresses;

std::string ReadUrl(const crv::Profile& profile, const char* key)
{
    std::string url = profile.GetString(QuoteServiceAddresses::kSection, key, QuoteServiceAddresses::kDefaultUrl);
    return url.empty() ? std::string(QuoteServiceAddresses::kDefaultUrl) : url;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    // Only the text is lowered, so the prefix must be passed in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

namespace crv {

void QuoteServiceAddresses::Load(const Profile& profile)
{
    m_history = ReadUrl(profile, kHistoryKey);
    m_basic = ReadUrl(profile, kBasicKey);
    m_realTime = ReadUrl(profile, kRealTimeKey);
}

bool QuoteServiceAddresses::Save(Profile& profile) const
{
    bool ok = profile.WriteString(kSection, kHistoryKey, m_history);
    ok &= profile.WriteString(kSection, kBasicKey, m_basic);
    ok &= profile.WriteString(kSection, kRealTimeKey, m_realTime);
    return ok;
}

void LoadApiKeys(QuoteServiceAddresses& urls, SecretStore& secrets)
{
    static_assert(std::tuple_size_v<decltype(urls.m_apiKeys)> == kDataProviderCount);
    urls.m_keysKept = secrets.Where();
    for (int i = 0; i < kDataProviderCount; ++i) {
        const DataProvider provider = ProviderFromSetting(i);
        if (ProviderTakesKey(provider))
            urls.m_apiKeys[static_cast<std::size_t>(i)] = secrets.Read(ApiKeyName(ProviderName(provider))).value_or("");
    }
}

bool SaveApiKeys(const QuoteServiceAddresses& urls, const QuoteServiceAddresses& before, SecretStore& secrets)
{
    bool ok = true;
    for (int i = 0; i < kDataProviderCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (urls.m_apiKeys[at] != before.m_apiKeys[at])
            ok &= secrets.Write(ApiKeyName(ProviderName(ProviderFromSetting(i))), urls.m_apiKeys[at]);
    }
    return ok;
}

bool QuoteServiceAddresses::IsAddressKey(const std::string& section, const std::string& key)
{
    return section == kSection && (key == kHistoryKey || key == kBasicKey || key == kRealTimeKey);
}

std::string CheckServiceUrl(const std::string& url)
{
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return "Please enter an address that begins with http:// or https://.";
    for (char c : url)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return "Please enter an address without blanks.";
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == ':')
        return "Please enter an address with a host name after " + url.substr(0, hostStart) + ".";
    return {};
}

} // namespace crv
