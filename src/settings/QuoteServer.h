#pragma once

struct CChartSettings;

namespace crv {

// Which quote server the watch lists ask. The settings keep it as the integer
// m_quoteServer: 0 basic, 1 real-time.
enum class QuoteServer { Basic = 0, RealTime = 1 };

// True for the stored values that name a server (an edited profile may hold others).
constexpr bool IsQuoteServer(int value)
{
    return value == static_cast<int>(QuoteServer::Basic) || value == static_cast<int>(QuoteServer::RealTime);
}

// The server a settings record asks: 1 is the real-time server, any other value the basic one.
QuoteServer QuoteServerOf(const CChartSettings& settings);
// The stored server value the watch grid is laid out for: as stored, but 0 (basic)
// when the data service has no bid and ask.
int ShownQuoteServer(const CChartSettings& settings);

} // namespace crv
