#pragma once

#include <string>
#include <vector>

// crv-quoted running on an ephemeral loopback port for a test or a benchmark; stopped
// when the object goes.
class QuoteServerProcess {
public:
    explicit QuoteServerProcess(const std::vector<std::string>& arguments = {});
    ~QuoteServerProcess();
    QuoteServerProcess(const QuoteServerProcess&) = delete;
    QuoteServerProcess& operator=(const QuoteServerProcess&) = delete;

    bool Running() const { return m_port > 0; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    // The request lines the server has received so far, oldest first.
    std::vector<std::string> Requests() const;

private:
    int m_pid = -1;
    int m_port = 0;
    std::string m_logPath;
};

// A loopback port on which nothing listens (bound and released again).
int UnusedPort();
