#pragma once

#include "download/QuoteService.h"

#include <optional>
#include <string>
#include <vector>

namespace crv {

// crvtool fetch SYMBOL... and crvtool update: the New Chart and Update All batches of
// the current folder without windows. Reports each symbol on standard error; returns
// 0 when every symbol was fetched and saved, 1 otherwise.
int RunFetch(const std::vector<std::string>& symbols, const QuoteService& service, const std::string& folder = ".");
int RunUpdate(const QuoteService& service);

// The watch-list download of the symbols from the basic quote server into the folder's
// quote files; true when the quotes arrived.
bool RunWatchQuotes(const std::vector<std::string>& symbols, const QuoteService& service, const std::string& folder);

// How a watch-list download without windows went: ok when the quotes arrived, else why not.
struct WatchQuotesResult {
    bool ok = false;
    std::string why;
};
// The watch-list download of the symbols from the server into the folder's quote files,
// saying nothing itself.
WatchQuotesResult FetchWatchQuotes(const std::vector<std::string>& symbols, const crv::QuoteService& service,
                                   const std::string& folder, crv::QuoteServer server);

// Reads "[--provider classic|stooq|alphavantage|yahoo] [--service URL] [--api-key KEY]
// [--years N|all] REST...", the options in any order: the service (the provider's base
// URL, or all three classic endpoints, at URL; otherwise the settings', with
// CORVANE_QUOTE_SERVICE for classic addresses left at the default; the key from the
// keychain or the settings when not given) and the remaining arguments. Nothing when
// the arguments are malformed (an unknown provider or option, a URL that is not
// http:// or https://, years that are no number from 1 to 200 nor "all", an option
// after a symbol), and then why in problem.
std::optional<QuoteService> ServiceFromArguments(std::vector<std::string>& arguments, std::string* problem = nullptr);

} // namespace crv
