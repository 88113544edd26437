// The Alpha Vantage history, quote and JSON refusal answers on any bytes.
#include "ProviderFuzz.h"

#include "download/AlphaVantageAnswers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    crv::fuzz::CheckHistory(crv::ReadAlphaVantageHistory(bytes, 200));
    const crv::QuotesAnswer quote = crv::ReadAlphaVantageQuote(bytes, 200, "IBM");
    crv::fuzz::Require(quote.quotes.size() == 1);
    crv::fuzz::CheckQuotes(quote);
    crv::fuzz::Keep(static_cast<double>(crv::AlphaVantageComplaint(bytes, 404).said.size()));
    return 0;
}
