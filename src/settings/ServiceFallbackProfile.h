#pragma once

#include "settings/Profile.h"

#include <string>

namespace crv {

// The environment variable that tells crv and crvtool where the quote service runs
// for this session (./run points it at the crv-quoted it started).
inline constexpr char kQuoteServiceVariable[] = "CORVANE_QUOTE_SERVICE";

// A profile that passes everything through to the user's profile, except that each of
// the quote service's three addresses the user has left at the built-in default (not
// set, empty, or the default address itself) reads as the fallback address. Writing
// the fallback address stores an empty value, so the session's address never replaces
// the user's setting; any other address is stored as given. With an empty fallback it
// changes nothing.
class ServiceFallbackProfile : public Profile {
public:
    ServiceFallbackProfile(Profile& stored, std::string fallback);

    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue = {}) const override;
    bool WriteInt(const std::string& section, const std::string& key, int value) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& section, const std::string& key) override;
    // Nothing for the addresses' section when a fallback is set: an address missing there
    // still reads as the fallback.
    std::optional<std::vector<std::string>> KeysOf(const std::string& section) const override;
    bool KeepPrivate() override;

private:
    bool IsServiceAddress(const std::string& section, const std::string& key) const;

    Profile& m_stored;
    std::string m_fallback;
};

// The fallback address from the environment variable's value: "" when it is unset or
// empty; otherwise the address, or "" with the problem set when it is no usable address.
std::string QuoteServiceFromEnvironment(const char* value, std::string& problem);

} // namespace crv
