/*
 * Builds the path and query of a quote request: a fixed start, the encoded symbols, and a field
 * list chosen by server.
 */
#include "watch/QuoteRequest.h"

namespace crv {

std::string EncodeQuerySymbol(std::string_view symbol)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : symbol) {
        // Unsigned, so that a byte above 0x7F still gives table indexes from 0 to 15; 0xB5 becomes
        // %B5.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string QuoteRequestPath(const std::vector<std::string>& symbols, QuoteServer server)
{
    std::string path = "/d/quotes.csv?s=";
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            path += '+';
        // A plus sign inside a symbol becomes %2B, so a bare one only separates symbols.
        path += EncodeQuerySymbol(symbols[i]);
    }
    // The answer is split by position, so the order of these fields must match what
    // AppendQuoteLine expects.
    path += server == QuoteServer::RealTime ? "&f=st5l9c6p4b1a3&e=.csv" : "&f=sl1d1t1c1ohgv&e=.csv";
    return path;
}

} // namespace crv
