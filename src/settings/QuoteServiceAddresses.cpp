#include "settings/QuoteServiceAddresses.h"

#include "settings/Profile.h"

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
