#include "settings/ServiceFallbackProfile.h"

#include "settings/QuoteServiceAddresses.h"

namespace crv {

// The profile is held by reference and must outlive this object; the fallback is kept as its own
// string.
ServiceFallbackProfile::ServiceFallbackProfile(Profile& stored, std::string fallback)
    : m_stored(stored), m_fallback(std::move(fallback))
{
}

bool ServiceFallbackProfile::IsServiceAddress(const std::string& section, const std::string& key) const
{
    return !m_fallback.empty() && QuoteServiceAddresses::IsAddressKey(section, key);
}

int ServiceFallbackProfile::GetInt(const std::string& section, const std::string& key, int defaultValue) const
{
    return m_stored.GetInt(section, key, defaultValue);
}

std::string ServiceFallbackProfile::GetString(const std::string& section, const std::string& key,
                                              const std::string& defaultValue) const
{
    if (!IsServiceAddress(section, key))
        return m_stored.GetString(section, key, defaultValue);
    const std::string stored = m_stored.GetString(section, key, {});
    if (stored.empty() || stored == QuoteServiceAddresses::kDefaultUrl)
        return m_fallback;
    return stored;
}

bool ServiceFallbackProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return m_stored.WriteInt(section, key, value);
}

bool ServiceFallbackProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (IsServiceAddress(section, key) && value == m_fallback)
        return m_stored.WriteString(section, key, {});
    return m_stored.WriteString(section, key, value);
}

bool ServiceFallbackProfile::DeleteKey(const std::string& section, const std::string& key)
{
    return m_stored.DeleteKey(section, key);
}

std::optional<std::vector<std::string>> ServiceFallbackProfile::KeysOf(const std::string& section) const
{
    if (!m_fallback.empty() && section == QuoteServiceAddresses::kSection)
        return std::nullopt;
    return m_stored.KeysOf(section);
}

std::string QuoteServiceFromEnvironment(const char* value, std::string& problem)
{
    // Cleared first, so that a message from an earlier call does not outlast a good or unset
    // value.
    problem.clear();
    if (value == nullptr || *value == '\0')
        return {};
    const std::string address = value;
    const std::string check = CheckServiceUrl(address);
    if (!check.empty()) {
        problem = std::string(kQuoteServiceVariable) + "=" + address + " is ignored: " + check;
        return {};
    }
    return address;
}

bool ServiceFallbackProfile::KeepPrivate()
{
    return m_stored.KeepPrivate();
}

} // namespace crv
