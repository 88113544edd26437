#include "watch/QuoteRequestParts.h"

#include "watch/QuoteRequest.h"

namespace crv {

std::vector<std::vector<std::string>> SplitQuoteRequest(const std::vector<std::string>& symbols, std::size_t maxSymbols,
                                                        std::size_t maxBytes)
{
    std::vector<std::vector<std::string>> parts(1);
    std::size_t bytes = 0;
    for (const std::string& symbol : symbols) {
        const std::size_t size = EncodeQuerySymbol(symbol).size();
        std::vector<std::string>& part = parts.back();
        const std::size_t joined = part.empty() ? size : bytes + 1 + size;
        if (!part.empty() && (part.size() >= maxSymbols || joined > maxBytes)) {
            parts.push_back({symbol});
            bytes = size;
            continue;
        }
        part.push_back(symbol);
        bytes = joined;
    }
    return parts;
}

} // namespace crv
