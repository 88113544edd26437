#include "QuoteServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#ifndef _WIN32
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace {

// "YYYYMMDD" of stooq's requests.
CivilDate Yyyymmdd(const std::string& text)
{
    const long value = std::atol(text.c_str());
    return {static_cast<int>(value / 10000), static_cast<int>(value / 100 % 100), static_cast<int>(value % 100)};
}

std::string PercentDecode(const std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            decoded += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The raw value of a query key; the query is read as sent, so that "+" between
// symbols and an escaped "%2B" inside one stay apart.
std::optional<std::string> QueryValue(const std::string& target, const std::string& key)
{
    const std::size_t question = target.find('?');
    if (question == std::string::npos)
        return std::nullopt;
    std::size_t start = question + 1;
    while (start <= target.size()) {
        std::size_t end = target.find('&', start);
        if (end == std::string::npos)
            end = target.size();
        const std::string pair = target.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && pair.substr(0, equals) == key)
            return pair.substr(equals + 1);
        start = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> SplitSymbols(const std::string& raw)
{
    std::vector<std::string> symbols;
    std::size_t start = 0;
    while (start <= raw.size()) {
        std::size_t end = raw.find('+', start);
        if (end == std::string::npos)
            end = raw.size();
        if (end > start)
            symbols.push_back(PercentDecode(raw.substr(start, end - start)));
        start = end + 1;
    }
    return symbols;
}

const char* const kErrorPage = "<html><head><title>Service unavailable</title></head>\n"
                               "<body><h1>Sorry, the service is not available at the moment.</h1></body></html>\n";

// Bytes of every value, the same for a symbol each time, after a leading double quote
// (so that only a closer look tells them from quote data).
std::string Garbage(const std::string& symbol)
{
    std::uint32_t state = 2166136261u;
    for (char c : symbol)
        state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
    std::string bytes = "\"";
    while (bytes.size() < 4096) {
        state = state * 1664525u + 1013904223u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string WithoutLineEnds(std::string body)
{
    body.erase(std::remove_if(body.begin(), body.end(), [](char c) { return c == '\r' || c == '\n'; }), body.end());
    return body;
}

// Exactly size bytes of whole lines: the body cut after a line end, or lengthened by
// repeating it from repeatFrom on, then filled up with line ends (empty lines, which
// readers skip). A body without line ends is cut anywhere and filled with blanks.
std::string FitToSize(const std::string& body, std::size_t size, std::size_t repeatFrom)
{
    const std::string repeated = body.substr(std::min(repeatFrom, body.size()));
    std::string fitted = body;
    while (fitted.size() < size && !repeated.empty())
        fitted += repeated;
    if (fitted.size() > size) {
        const std::size_t lastEnd = size == 0 ? std::string::npos : fitted.find_last_of("\r\n", size - 1);
        fitted.resize(lastEnd == std::string::npos ? size : lastEnd + 1);
    }
    const char fill = body.find('\n') != std::string::npos ? '\n' : body.find('\r') != std::string::npos ? '\r' : ' ';
    fitted.resize(size, fill);
    return fitted;
}

// Aborts the connection coming from the client's port, so that the client sees a
// reset rather than an orderly close. The socket stays open for the server to close.
void ResetConnection(int localPort, int remotePort)
{
#ifndef _WIN32
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_in peer{}, local{};
        socklen_t peerLength = sizeof peer, localLength = sizeof local;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != remotePort)
            continue;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            ntohs(local.sin_port) != localPort)
            continue;
        // Disconnecting a TCP socket this way sends a reset.
        sockaddr unspecified{};
        unspecified.sa_family = AF_UNSPEC;
        connect(fd, &unspecified, sizeof unspecified);
        return;
    }
#endif
}

} // namespace

struct QuoteServer::Impl {
    Options options;
    QuoteAnswers answers;
    ProviderForms forms;
    httplib::Server server;
    std::atomic<bool> stopping{false};
    std::mutex logMutex;
    std::FILE* log = nullptr;

    explicit Impl(Options o) : options(std::move(o)), answers(options.answers), forms(answers, ProvidersOf(options)) {}

    static ProviderForms::Settings ProvidersOf(const Options& options)
    {
        ProviderForms::Settings settings = options.providers;
        settings.today = options.answers.today;
        return settings;
    }

    bool Has(const std::set<std::string>& set, const std::vector<std::string>& symbols) const
    {
        for (const std::string& symbol : symbols)
            if (set.count(QuoteAnswers::Upper(symbol)) != 0)
                return true;
        return false;
    }

    void Log(const std::string& target)
    {
        std::lock_guard<std::mutex> lock(logMutex);
        if (log != nullptr) {
            std::fprintf(log, "%s\n", target.c_str());
            std::fflush(log);
        }
    }

    void Sleep(std::chrono::milliseconds duration)
    {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Applies the faults chosen for any of the symbols; true when the answer is set.
    bool Fault(const std::vector<std::string>& symbols, httplib::Response& response)
    {
        if (Has(options.slow, symbols))
            Sleep(std::chrono::milliseconds(options.slowMs));
        if (Has(options.stallHeaders, symbols)) {
            Sleep(std::chrono::seconds(options.stallSeconds));
            response.status = 503;
            return true;
        }
        if (Has(options.garbage, symbols)) {
            response.set_content(Garbage(symbols.front()), "application/octet-stream");
            return true;
        }
        if (Has(options.http500, symbols)) {
            response.status = 500;
            response.set_content(Shaped(symbols, kErrorPage, 0), "text/html");
            return true;
        }
        if (Has(options.errorPage, symbols)) {
            response.set_content(Shaped(symbols, kErrorPage, 0), "text/html");
            return true;
        }
        return false;
    }

    std::optional<std::size_t> SizeFor(const std::vector<std::string>& symbols) const
    {
        for (const std::string& symbol : symbols)
            if (auto found = options.size.find(QuoteAnswers::Upper(symbol)); found != options.size.end())
                return found->second;
        return std::nullopt;
    }

    // The body as the faults chosen for its symbols shape it; a lengthened body
    // repeats itself from repeatFrom on.
    std::string Shaped(const std::vector<std::string>& symbols, std::string body, std::size_t repeatFrom) const
    {
        if (Has(options.noLineEnds, symbols))
            body = WithoutLineEnds(std::move(body));
        if (auto size = SizeFor(symbols))
            body = FitToSize(std::move(body), *size, repeatFrom);
        return body;
    }

    // Sends the body, or part of it when a symbol asks for a stall, a drop or a reset.
    void Send(const httplib::Request& request, const std::vector<std::string>& symbols, std::string body,
              httplib::Response& response)
    {
        const bool stall = Has(options.stall, symbols);
        const bool drop = Has(options.drop, symbols);
        const bool reset = Has(options.reset, symbols);
        if (!stall && !drop && !reset) {
            response.set_content(body, "text/csv");
            return;
        }
        auto shared = std::make_shared<std::string>(std::move(body));
        const std::size_t part = stall ? std::min<std::size_t>(20, shared->size()) : shared->size() / 2;
        const int localPort = request.local_port;
        const int remotePort = request.remote_port;
        response.set_content_provider(
            shared->size(), "text/csv",
            [this, shared, part, stall, reset, localPort, remotePort](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0)
                    sink.write(shared->data(), part);
                if (stall)
                    Sleep(std::chrono::seconds(options.stallSeconds));
                if (reset) {
                    // Let the part reach the client before the reset does.
                    Sleep(std::chrono::milliseconds(100));
                    ResetConnection(localPort, remotePort);
                }
                return false; // closes the connection before the end
            });
    }

    void History(const httplib::Request& request, httplib::Response& response)
    {
        Log(request.target);
        const char* keys[] = {"s", "a", "b", "c", "d", "e", "f"};
        std::string values[7];
        for (int i = 0; i < 7; ++i) {
            auto value = QueryValue(request.target, keys[i]);
            if (!value) {
                response.status = 400;
                response.set_content("Bad request\n", "text/plain");
                return;
            }
            values[i] = *value;
        }
        const std::vector<std::string> symbols{PercentDecode(values[0])};
        if (Fault(symbols, response))
            return;
        const CivilDate from{std::atoi(values[3].c_str()), std::atoi(values[1].c_str()) + 1,
                             std::atoi(values[2].c_str())};
        const CivilDate to{std::atoi(values[6].c_str()), std::atoi(values[4].c_str()) + 1,
                           std::atoi(values[5].c_str())};
        const bool longer = Has(options.oversized, symbols) || SizeFor(symbols).has_value();
        std::string body = longer ? answers.OversizedHistory(symbols[0], to) : answers.History(symbols[0], from, to);
        // A lengthened history repeats its days, not its column names.
        const std::size_t firstLineEnd = body.find_first_of("\r\n");
        const std::size_t days =
            firstLineEnd == std::string::npos ? body.size() : body.find_first_not_of("\r\n", firstLineEnd);
        Send(request, symbols, Shaped(symbols, std::move(body), days), response);
    }

    void Quotes(const httplib::Request& request, httplib::Response& response)
    {
        Log(request.target);
        const std::vector<std::string> symbols = SplitSymbols(QueryValue(request.target, "s").value_or(""));
        const std::string fields = QueryValue(request.target, "f").value_or("");
        if (Fault(symbols, response))
            return;
        std::string body;
        if (fields == "sl1d1t1c1ohgv")
            body = answers.BasicQuotes(symbols);
        else if (fields == "st5l9c6p4b1a3")
            body = answers.RealTimeQuotes(symbols);
        else {
            response.status = 400;
            response.set_content("Unknown field list\n", "text/plain");
            return;
        }
        if (Has(options.oversized, symbols)) {
            const std::string once = body;
            while (body.size() <= 60000)
                body += once;
        }
        Send(request, symbols, Shaped(symbols, std::move(body), 0), response);
    }

    void Reply(const std::vector<std::string>& symbols, const httplib::Request& request, ProviderForms::Answer answer,
               httplib::Response& response);

    void StooqHistory(const httplib::Request& request, httplib::Response& response)
    {
        Log(request.target);
        const std::string symbol = PercentDecode(QueryValue(request.target, "s").value_or(""));
        const CivilDate from = Yyyymmdd(QueryValue(request.target, "d1").value_or("19000101"));
        const CivilDate to = Yyyymmdd(QueryValue(request.target, "d2").value_or("99991231"));
        const std::string key = PercentDecode(QueryValue(request.target, "apikey").value_or(""));
        Reply({ProviderForms::PlainSymbol(symbol)}, request, forms.StooqHistory(symbol, from, to, key), response);
    }

    void StooqQuotes(const httplib::Request& request, httplib::Response& response)
    {
        Log(request.target);
        const std::vector<std::string> spelled = SplitSymbols(QueryValue(request.target, "s").value_or(""));
        std::vector<std::string> plain;
        for (const std::string& symbol : spelled)
            plain.push_back(ProviderForms::PlainSymbol(symbol));
        const std::string key = PercentDecode(QueryValue(request.target, "apikey").value_or(""));
        Reply(plain, request, forms.StooqQuotes(spelled, key), response);
    }

    void AlphaVantage(const httplib::Request& request, httplib::Response& response)
    {
        Log(request.target);
        const std::string symbol = PercentDecode(QueryValue(request.target, "symbol").value_or(""));
        Reply({symbol}, request,
              forms.AlphaVantage(QueryValue(request.target, "function").value_or(""), symbol,
                                 QueryValue(request.target, "outputsize").value_or("compact"),
                                 PercentDecode(QueryValue(request.target, "apikey").value_or(""))),
              response);
    }

    void YahooChart(const httplib::Request& request, httplib::Response& response)
    {
        Log(request.target);
        const std::string path = request.path;
        const std::string symbol = PercentDecode(path.substr(path.rfind('/') + 1));
        const long long period1 = std::atoll(QueryValue(request.target, "period1").value_or("0").c_str());
        const long long period2 = std::atoll(QueryValue(request.target, "period2").value_or("0").c_str());
        Reply({symbol}, request, forms.YahooChart(symbol, period1, period2), response);
    }
};

void QuoteServer::Impl::Reply(const std::vector<std::string>& symbols, const httplib::Request& request,
                              ProviderForms::Answer answer, httplib::Response& response)
{
    if (Fault(symbols, response))
        return;
    response.status = answer.status;
    if (answer.status != 200) {
        response.set_content(answer.body, answer.contentType);
        return;
    }
    Send(request, symbols, Shaped(symbols, std::move(answer.body), 0), response);
}

QuoteServer::QuoteServer(Options options) : m_impl(std::make_unique<Impl>(std::move(options)))
{
    Impl& impl = *m_impl;
    if (!impl.options.logPath.empty())
        impl.log = std::fopen(impl.options.logPath.c_str(), "a");
    // Headers and body go out in separate writes: without this each answer waits for a delayed ACK.
    impl.server.set_tcp_nodelay(true);
    impl.server.Get("/table.csv", [&impl](const httplib::Request& q, httplib::Response& r) { impl.History(q, r); });
    impl.server.Get("/d/quotes.csv", [&impl](const httplib::Request& q, httplib::Response& r) { impl.Quotes(q, r); });
    impl.server.Get("/q/d/l/", [&impl](const httplib::Request& q, httplib::Response& r) { impl.StooqHistory(q, r); });
    impl.server.Get("/q/l/", [&impl](const httplib::Request& q, httplib::Response& r) { impl.StooqQuotes(q, r); });
    impl.server.Get("/query", [&impl](const httplib::Request& q, httplib::Response& r) { impl.AlphaVantage(q, r); });
    impl.server.Get(R"(/v8/finance/chart/([^/]+))",
                    [&impl](const httplib::Request& q, httplib::Response& r) { impl.YahooChart(q, r); });
}

QuoteServer::~QuoteServer()
{
    if (m_impl->log != nullptr)
        std::fclose(m_impl->log);
}

int QuoteServer::Bind()
{
    if (m_impl->options.port == 0)
        return m_impl->server.bind_to_any_port("127.0.0.1");
    return m_impl->server.bind_to_port("127.0.0.1", m_impl->options.port) ? m_impl->options.port : -1;
}

bool QuoteServer::Run()
{
    return m_impl->server.listen_after_bind();
}

void QuoteServer::Stop()
{
    m_impl->stopping = true;
    m_impl->server.stop();
}
