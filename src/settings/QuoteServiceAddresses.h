#pragma once

#include <array>
#include <string>

namespace crv {
class Profile;

// The base addresses of the quote service (profile section "Quote Service"): one for
// the historical prices, one for each quote server of the watch lists.
struct QuoteServiceAddresses {
    static constexpr const char* kSection = "Quote Service";
    static constexpr const char* kHistoryKey = "History";
    static constexpr const char* kBasicKey = "Basic";
    static constexpr const char* kRealTimeKey = "Real Time";
    // Where "crv-quoted --port 8642" answers.
    static constexpr const char* kDefaultUrl = "http://127.0.0.1:8642";

    std::string m_history = kDefaultUrl;
    std::string m_basic = kDefaultUrl;
    std::string m_realTime = kDefaultUrl;

    // The API keys of the providers, indexed by DataProvider. Secrets: Load and Save
    // leave them alone; they come from and go to a SecretStore (LoadApiKeys, SaveApiKeys).
    std::array<std::string, 4> m_apiKeys;
    // Where the keys are kept, in words for the Preferences page; "" when unknown.
    std::string m_keysKept;

    // Reads "History", "Basic" and "Real Time"; a missing or empty key gives the default.
    void Load(const Profile& profile);
    // Writes the three keys. Returns false if any write failed.
    bool Save(Profile& profile) const;

    // True for the profile place of one of the three addresses.
    static bool IsAddressKey(const std::string& section, const std::string& key);

    friend bool operator==(const QuoteServiceAddresses&, const QuoteServiceAddresses&) = default;
};

class SecretStore;

// Fills m_apiKeys and m_keysKept from the store, for the providers that take a key.
void LoadApiKeys(QuoteServiceAddresses& urls, SecretStore& secrets);
// Stores the keys that differ from before; false when one of them could not be stored.
bool SaveApiKeys(const QuoteServiceAddresses& urls, const QuoteServiceAddresses& before, SecretStore& secrets);

// "" when the text is a usable base URL: "http://" or "https://" (any letter case)
// followed by a host, and no blanks or control characters; otherwise the message
// that says what is wrong.
std::string CheckServiceUrl(const std::string& url);

} // namespace crv
