#pragma once

#include "download/QuoteService.h"
#include "settings/QuoteServer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace crv {

// What "crvtool quotes" was asked for.
struct QuotesOptions {
    std::optional<std::string> service; // base URL of all three endpoints; the settings' when not given
    std::optional<std::string> list;    // only the list of this name
    std::optional<QuoteServer> server;
};

// Reads "[--service URL] [--list NAME] [--server basic|real-time]"; returns why they
// cannot be taken, or "" when they can.
std::string ParseQuotesArguments(const std::vector<std::string>& arguments, QuotesOptions& options);

// crvtool quotes: Update Watch Lists once without windows, on the lists of list.wch in
// the folder (every list, or the one named): the download into quotes2.csv and
// quotes.csv, the quotes taken into the items, one line per item in list order with
// the cells of the watch grid tab-separated (Symbol, Last, Change, % Change, ...), then
// one line "alert<TAB>LIST<TAB>SYMBOL<TAB>what happened" per alert that fired. When
// alerts fired, list.wch is written with them spent. Returns 0; 1 when the service
// failed (nothing printed, nothing written) or the lists could not be read or saved;
// 2 when no list has the name asked for.
int RunQuotes(const QuotesOptions& options, const QuoteService& service, QuoteServer server, const std::string& folder,
              std::FILE* out, std::FILE* err);

} // namespace crv
