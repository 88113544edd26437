#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace crv {

// How much one watch-list quote request may carry. Quote services of this kind take
// up to about 200 symbols a request and many servers and proxies refuse request lines
// past a few kilobytes; 100 symbols and 2,000 bytes of symbols keep well inside both,
// and an answer of 100 quotes stays far below the 50,000 bytes a request may bring.
inline constexpr std::size_t kMaxSymbolsPerRequest = 100;
inline constexpr std::size_t kMaxSymbolBytesPerRequest = 2000;

// The symbols in order, cut into the parts of successive requests: each part holds at
// most maxSymbols symbols whose encoded forms, joined with "+", take at most maxBytes
// (a symbol longer than that alone makes a part of its own). No symbols: one empty part,
// so that a request is still sent as it always was.
std::vector<std::vector<std::string>> SplitQuoteRequest(const std::vector<std::string>& symbols,
                                                        std::size_t maxSymbols = kMaxSymbolsPerRequest,
                                                        std::size_t maxBytes = kMaxSymbolBytesPerRequest);

} // namespace crv
