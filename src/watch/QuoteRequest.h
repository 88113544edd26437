#pragma once

#include "settings/QuoteServer.h"

#include <string>
#include <string_view>
#include <vector>

namespace crv {

// A symbol made safe for a query: bytes other than letters, digits and "-._~" are
// percent-encoded, so no symbol can add a parameter or change the path.
std::string EncodeQuerySymbol(std::string_view symbol);

// Path and query of a quote request for the symbols, in order, joined with "+":
// "/d/quotes.csv?s=A+B&f=sl1d1t1c1ohgv&e=.csv" (basic; also the chart quotes) or
// "/d/quotes.csv?s=A+B&f=st5l9c6p4b1a3&e=.csv" (real-time).
std::string QuoteRequestPath(const std::vector<std::string>& symbols, QuoteServer server);

} // namespace crv
