// The stooq history and quote answers on any bytes, under any status.
#include "ProviderFuzz.h"

#include "download/StooqAnswers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const long status = size > 0 && data[0] == 'E' ? 429 : 200;
    crv::fuzz::CheckHistory(crv::ReadStooqHistory(bytes, status));
    const crv::QuotesAnswer quotes = crv::ReadStooqQuotes(bytes, 200, {"IBM", "^SPX", "bmw.de"});
    crv::fuzz::Require(quotes.quotes.size() == 3);
    crv::fuzz::CheckQuotes(quotes);
    return 0;
}
