#pragma once

#include "settings/SecretStore.h"

#include <functional>
#include <memory>

namespace crv {

// A secret store made on first use: asking a keychain whether it is there can take a
// moment, which a user who never sets a key should not wait for at start-up.
class LazySecretStore : public SecretStore {
public:
    explicit LazySecretStore(std::function<std::unique_ptr<SecretStore>()> make) : m_make(std::move(make)) {}

    std::optional<std::string> Read(const std::string& name) override { return Store().Read(name); }
    bool Write(const std::string& name, const std::string& secret) override { return Store().Write(name, secret); }
    std::string Where() const override { return Store().Where(); }

private:
    SecretStore& Store() const
    {
        if (!m_store)
            m_store = m_make();
        return *m_store;
    }

    std::function<std::unique_ptr<SecretStore>()> m_make;
    mutable std::unique_ptr<SecretStore> m_store;
};

} // namespace crv
