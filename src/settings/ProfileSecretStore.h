#pragma once

#include "settings/SecretStore.h"

namespace crv {

class Profile;

// Secrets in the profile's section "Secrets", for systems without a keychain. The
// profile is asked to keep its file readable by its owner only (Profile::KeepPrivate)
// before a secret is written to it.
class ProfileSecretStore : public SecretStore {
public:
    static constexpr const char* kSection = "Secrets";

    explicit ProfileSecretStore(Profile& profile) : m_profile(profile) {}

    std::optional<std::string> Read(const std::string& name) override;
    bool Write(const std::string& name, const std::string& secret) override;
    std::string Where() const override;

private:
    Profile& m_profile;
};

} // namespace crv
