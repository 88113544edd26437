#pragma once

#include "settings/SecretStore.h"

#include <map>

namespace crv {

// Secrets in memory only: for tests, and for a run that must not touch the user's keys.
class MemorySecretStore : public SecretStore {
public:
    std::optional<std::string> Read(const std::string& name) override
    {
        const auto found = m_secrets.find(name);
        return found == m_secrets.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Write(const std::string& name, const std::string& secret) override
    {
        if (secret.empty())
            m_secrets.erase(name);
        else
            m_secrets[name] = secret;
        return true;
    }
    std::string Where() const override { return "in memory only (not kept after the program ends)"; }

private:
    std::map<std::string, std::string> m_secrets;
};

} // namespace crv
