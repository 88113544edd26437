#pragma once

#include "settings/ProfileSecretStore.h"

#include <string>

namespace crv {

class Profile;

// Secrets in the system keychain (Secret Service, Windows Credential Manager, macOS
// Keychain) through qtkeychain, under the service "Corvane". When the keychain cannot
// be reached (no such service, no session bus, or no answer within the wait) the
// secrets go to the profile instead (ProfileSecretStore), and Where() says so. Each
// call waits for the keychain at most waitMs, in a local event loop: a running
// QCoreApplication is needed, otherwise the profile serves.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(Profile& profile, int waitMs = 3000);

    std::optional<std::string> Read(const std::string& name) override;
    bool Write(const std::string& name, const std::string& secret) override;
    std::string Where() const override;

    // Whether the keychain answered when the store was made.
    bool UsesKeychain() const { return m_keychain; }
    // Why the keychain is not used, "" when it is.
    const std::string& KeychainProblem() const { return m_problem; }

private:
    ProfileSecretStore m_fallback;
    int m_waitMs;
    bool m_keychain = false;
    std::string m_problem;
};

} // namespace crv
