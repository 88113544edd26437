#pragma once

#include <optional>
#include <string>

namespace crv {

// Where secrets (the data services' API keys) are kept: the system keychain where
// there is one, else the profile. Core code and tests see only this interface; an
// in-memory store serves the tests. Calls come from the user-interface thread only.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret stored under the name; nothing when none is stored or the store
    // cannot be read.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    // Stores the secret under the name; an empty secret removes it. False when it
    // could not be stored (the old one, if any, stays).
    virtual bool Write(const std::string& name, const std::string& secret) = 0;
    // Where the secrets are kept, in words for the Preferences page.
    virtual std::string Where() const = 0;
};

// The name an API key of a provider is kept under: "stooq API key".
inline std::string ApiKeyName(const std::string& providerName)
{
    return providerName + " API key";
}

} // namespace crv
