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

// Reads "[--service URL] REST...": the service (all three endpoints at URL, or the
// profile's, with CORVANE_QUOTE_SERVICE for addresses left at the default) and the
// remaining arguments; nothing when the arguments are malformed (a URL that is not
// http:// or https://, an option among the rest), and then why in problem.
std::optional<QuoteService> ServiceFromArguments(std::vector<std::string>& arguments, std::string* problem = nullptr);

} // namespace crv
