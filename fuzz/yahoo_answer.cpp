// The Yahoo chart answer on any bytes: its days and its day's quote.
#include "ProviderFuzz.h"

#include "download/YahooAnswers.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const crv::YahooChart chart = crv::ReadYahooChart(bytes, 200, "IBM");
    crv::fuzz::CheckHistory(chart.history);
    crv::fuzz::CheckQuotes({{chart.quote}, {}});
    if (chart.refusal)
        crv::fuzz::Require(chart.history.days.empty());
    return 0;
}
