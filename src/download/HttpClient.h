#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace crv {

// Why a request failed. None means it did not.
enum class HttpErrorKind { None, HostNotFound, Refused, TimedOut, Dropped, Other };

// A network failure: what kind, and a line naming the URL and the cause.
struct HttpError {
    HttpErrorKind kind = HttpErrorKind::None;
    std::string message;
    explicit operator bool() const { return kind != HttpErrorKind::None; }
};

struct HttpOptions {
    std::string userAgent = "Corvane";
    long connectTimeoutMs = 10000;
    // A request ends when no byte has arrived for this long.
    long receiveTimeoutMs = 10000;
};

// A plain HTTP GET whose body is pulled in pieces, as the quote downloads read it.
// The proxy comes from the environment (http_proxy, https_proxy, no_proxy); nothing is
// answered from a cache; the connection is kept alive between requests of one client.
// Failures are returned, never thrown. One client serves one thread at a time.
class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request and waits for the answer's status line and headers. An HTTP
    // error status is not a failure here: the answer's body can still be read.
    HttpError OpenUrl(const std::string& url);

    // The HTTP status of the open answer (0 before OpenUrl or when it failed).
    long StatusCode() const;

    // Copies up to room bytes of the body into buffer, waiting for them when needed.
    // Returns the number copied: fewer than room only at the end of the body; 0 at
    // the end. On a failure sets error and returns 0.
    std::size_t Read(char* buffer, std::size_t room, HttpError& error);

    // Ends the current answer; the connection stays open for the next request.
    void Close();

private:
    struct Transfer;
    HttpOptions m_options;
    std::unique_ptr<Transfer> m_transfer;
};

// Sets up the HTTP library once per process; false when that failed.
bool InitializeHttp();

// A hold on the HTTP library for the program's whole run, taken before any thread
// starts: false when it could not be set up. Each hold taken is given back once.
bool AcquireHttpLibrary();
void ReleaseHttpLibrary();

} // namespace crv
