#pragma once

#include "download/QuoteService.h"

#include <string>

class Profile;

// The base URLs of the quote service (profile section "Quote Service"): one for the
// historical prices, one for each quote server of the watch lists.
struct CQuoteServiceUrls {
    static constexpr const char* kDefaultUrl = crv::QuoteService::kDefaultBase;

    std::string m_history = kDefaultUrl;
    std::string m_basic = kDefaultUrl;
    std::string m_realTime = kDefaultUrl;

    // Reads "History", "Basic" and "Real Time"; a missing or empty key gives the default.
    void Load(const Profile& profile);
    // Writes the three keys. Returns false if any write failed.
    bool Save(Profile& profile) const;

    friend bool operator==(const CQuoteServiceUrls&, const CQuoteServiceUrls&) = default;
};

// "" when the text is a usable base URL: "http://" or "https://" (any letter case)
// followed by a host, and no blanks or control characters; otherwise the message
// that says what is wrong.
std::string CheckServiceUrl(const std::string& url);
