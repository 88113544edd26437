#include "QuoteServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pthread.h>
#include <set>
#include <string>
#include <thread>

namespace {

const char* const kUsage =
    "usage: crv-quoted [options]\n"
    "Answers the quote service's requests on 127.0.0.1:\n"
    "  /table.csv?s=SYM&a=M&b=D&c=Y&d=M&e=D&f=Y&g=d&ignore=.csv   daily history\n"
    "  /d/quotes.csv?s=SYM+SYM&f=sl1d1t1c1ohgv&e=.csv             basic quotes\n"
    "  /d/quotes.csv?s=SYM+SYM&f=st5l9c6p4b1a3&e=.csv             real-time quotes\n"
    "and in the forms of today's data services, from the same prices:\n"
    "  /q/d/l/?s=ibm.us&d1=YYYYMMDD&d2=YYYYMMDD&i=d[&apikey=K]       stooq history\n"
    "  /q/l/?s=ibm.us+msft.us&f=sd2t2ohlcv&h&e=csv                   stooq quotes\n"
    "  /query?function=TIME_SERIES_DAILY|GLOBAL_QUOTE&symbol=S&datatype=csv&apikey=K\n"
    "                                                                Alpha Vantage\n"
    "  /v8/finance/chart/SYM?period1=UNIX&period2=UNIX&interval=1d  Yahoo chart (JSON)\n"
    "Prices are made up from the symbol, or read from SYMBOL.stk files with --data.\n"
    "Options:\n"
    "  --port N              port to listen on; 0 (default) picks a free one\n"
    "  --data DIR            answer from DIR/SYMBOL.stk; other symbols are unknown\n"
    "  --today YYYY-MM-DD    the date of the quotes (default: today)\n"
    "  --line-end lf|crlf|cr line ends of every answer (default: lf for history, crlf for quotes)\n"
    "  --log FILE            append every request line to FILE\n"
    "  --api-key KEY         stooq and Alpha Vantage refuse requests without this key\n"
    "Faults, each for one symbol (repeat them for more):\n"
    "  --unknown SYM         the service has no data for SYM\n"
    "  --no-volume SYM       SYM's history has no Volume column (as an index's may)\n"
    "  --no-day-prices SYM   SYM's basic quote has N/A for the open, day high and day low\n"
    "  --error-page SYM      an HTML page with status 200\n"
    "  --http-500 SYM        an HTML page with status 500\n"
    "  --oversized SYM       an answer longer than 50,000 bytes\n"
    "  --stall SYM           a few bytes, then nothing for --stall-seconds (default 60)\n"
    "  --stall-headers SYM   nothing at all for --stall-seconds\n"
    "  --drop SYM            half the answer, then the connection is closed\n"
    "  --reset SYM           half the answer, then the connection is reset\n"
    "  --slow SYM            the whole answer, after --slow-ms milliseconds (default 500)\n"
    "  --no-line-ends SYM    the answer with every CR and LF taken out\n"
    "  --garbage SYM         binary bytes after a leading double quote, status 200\n"
    "  --size SYM=N          exactly N bytes of whole lines (cut, or repeated), filled up with line ends\n"
    "  --rate-limit SYM      today's services answer SYM with their spent-quota form\n"
    "  --null-days SYM       the Yahoo chart of SYM has days of nulls\n"
    "Prints \"crv-quoted listening on http://127.0.0.1:PORT\" once it accepts requests.\n";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "crv-quoted: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The faults that name one symbol each, by their option.
std::map<std::string, std::set<std::string>*> SymbolFaults(QuoteServer::Options& options)
{
    return {
        {"--unknown", &options.answers.unknown},
        {"--no-volume", &options.answers.noVolume},
        {"--no-day-prices", &options.answers.noDayPrices},
        {"--error-page", &options.errorPage},
        {"--http-500", &options.http500},
        {"--oversized", &options.oversized},
        {"--stall", &options.stall},
        {"--stall-headers", &options.stallHeaders},
        {"--slow", &options.slow},
        {"--drop", &options.drop},
        {"--reset", &options.reset},
        {"--no-line-ends", &options.noLineEnds},
        {"--garbage", &options.garbage},
        {"--rate-limit", &options.providers.rateLimited},
        {"--null-days", &options.providers.nullDays},
    };
}

// "SYM=N": the symbol's answer size.
bool ParseSize(const std::string& value, std::string& symbol, std::size_t& size)
{
    // The last equals sign divides the two, so a symbol may hold one itself: A=B=10 gives symbol
    // A=B and size 10.
    const std::size_t equals = value.rfind('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
        return false;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(value.c_str() + equals + 1, &end, 10);
    // strtoull takes a minus sign and wraps the number round to a huge one, so IBM=-5 is refused
    // by its sign; IBM=12x is refused because parsing stops at the x.
    if (*end != '\0' || value[equals + 1] == '-')
        return false;
    symbol = QuoteAnswers::Upper(value.substr(0, equals));
    size = static_cast<std::size_t>(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QuoteServer::Options options;
    options.answers.today = CivilDate::Today();
    const auto symbolFaults = SymbolFaults(options);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc)
            return Fail("missing value after " + option);
        const std::string value = argv[++i];
        const std::string symbol = QuoteAnswers::Upper(value);
        if (option == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                return Fail("not a port: " + value);
            options.port = static_cast<int>(port);
        } else if (option == "--data") {
            options.answers.dataFolder = value;
        } else if (option == "--today") {
            if (!CivilDate::Parse(value, options.answers.today))
                return Fail("not a date: " + value);
        } else if (option == "--line-end") {
            const char* end = value == "lf" ? "\n" : value == "crlf" ? "\r\n" : value == "cr" ? "\r" : nullptr;
            if (end == nullptr)
                return Fail("line end must be lf, crlf or cr");
            options.answers.historyLineEnd = options.answers.quoteLineEnd = end;
        } else if (option == "--api-key") {
            options.providers.apiKey = value;
        } else if (option == "--log") {
            options.logPath = value;
        } else if (option == "--stall-seconds") {
            options.stallSeconds = std::atoi(value.c_str());
        } else if (option == "--slow-ms") {
            options.slowMs = std::atoi(value.c_str());
        } else if (auto fault = symbolFaults.find(option); fault != symbolFaults.end()) {
            fault->second->insert(symbol);
        } else if (option == "--size") {
            std::string sized;
            std::size_t size = 0;
            if (!ParseSize(value, sized, size))
                return Fail("--size wants SYM=N, not " + value);
            options.size[sized] = size;
        } else {
            return Fail("unknown option " + option);
        }
    }

    // Termination signals are taken by one thread, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QuoteServer server(options);
    const int port = server.Bind();
    if (port < 0)
        return Fail("cannot listen on 127.0.0.1:" + std::to_string(options.port));
    std::printf("crv-quoted listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);

    std::atomic<bool> signalled{false};
    std::atomic<bool> runEnded{false};
    std::thread stopper([&server, &signalled, &runEnded, signals] {
        int received = 0;
        sigwait(&signals, &received);
        signalled = true;
        // A signal can come before the server has started to serve, when a stop is not
        // yet heard: stop again until it has ended.
        while (!runEnded) {
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool served = server.Run();
    runEnded = true;
    // Wake the stopper if the server ended on its own.
    if (!signalled)
        pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
