#include "settings/ProfileSecretStore.h"

#include "settings/Profile.h"

namespace crv {

std::optional<std::string> ProfileSecretStore::Read(const std::string& name)
{
    std::string secret = m_profile.GetString(kSection, name);
    if (secret.empty())
        return std::nullopt;
    return secret;
}

bool ProfileSecretStore::Write(const std::string& name, const std::string& secret)
{
    if (secret.empty())
        return m_profile.DeleteKey(kSection, name);
    // Never into a file others may read.
    if (!m_profile.KeepPrivate())
        return false;
    return m_profile.WriteString(kSection, name, secret) && !m_profile.Flush();
}

std::string ProfileSecretStore::Where() const
{
    return "in the settings file, readable by you only (no system keychain was found)";
}

} // namespace crv
