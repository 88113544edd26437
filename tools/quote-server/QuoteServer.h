#pragma once

#include "ProviderForms.h"
#include "QuoteAnswers.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

// The quote service on loopback: "/table.csv" (daily history of one symbol) and
// "/d/quotes.csv" (basic or real-time quotes of many symbols), with faults on demand
// for chosen symbols; beside them the paths of today's services, answered in their
// forms: stooq's "/q/d/l/" and "/q/l/", Alpha Vantage's "/query" and Yahoo's
// "/v8/finance/chart/SYMBOL".
class QuoteServer {
public:
    struct Options {
        int port = 0; // 0: any free port
        QuoteAnswers::Settings answers;
        std::set<std::string> errorPage;         // 200 with an HTML page instead of data
        std::set<std::string> http500;           // status 500 with an HTML page
        std::set<std::string> oversized;         // an answer longer than 50,000 bytes
        std::set<std::string> stall;             // headers and a few bytes, then silence
        std::set<std::string> stallHeaders;      // silence before the headers
        std::set<std::string> drop;              // half the announced body, then the connection closes
        std::set<std::string> reset;             // half the announced body, then the connection is reset
        std::set<std::string> slow;              // the whole answer, after slowMs
        std::set<std::string> noLineEnds;        // the answer with every CR and LF taken out
        std::set<std::string> garbage;           // binary bytes after a leading double quote
        std::map<std::string, std::size_t> size; // the answer cut or lengthened to exactly this many bytes
        int stallSeconds = 60;
        int slowMs = 500;
        std::string logPath;               // every request target, one a line
        ProviderForms::Settings providers; // the answers in the forms of today's services
    };

    explicit QuoteServer(Options options);
    ~QuoteServer();

    // Binds 127.0.0.1; returns the port, or -1.
    int Bind();
    // Serves until Stop; false when serving failed.
    bool Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
