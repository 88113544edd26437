#include "download/HttpClient.h"
#include "QuoteServerProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

using namespace crv;

namespace {

// Months count from 0 in this query: a=3, b=4, c=2003 is 4 April 2003, and d=3, e=4, f=2005 is 4
// April 2005. The dates expected in the body below follow from this.
const std::string kHistoryPath = "/table.csv?s=IBM&a=3&b=4&c=2003&d=3&e=4&f=2005&g=d&ignore=.csv";

// Read returns 0 both at the end of the body and on a failure, so callers must look at error to
// tell them apart. room may be at most 4096, the size of the buffer.
std::string ReadAll(HttpClient& client, std::size_t room, HttpError& error)
{
    std::string body;
    char buffer[4096];
    while (const std::size_t n = client.Read(buffer, room, error)) {
        EXPECT_LE(n, room);
        body.append(buffer, n);
    }
    return body;
}

TEST(HttpClient, ReadsTheBodyInPiecesNoLargerThanTheRoomGiven)
{
    QuoteServerProcess server;
    ASSERT_TRUE(server.Running());
    HttpClient client;
    ASSERT_FALSE(client.OpenUrl(server.BaseUrl() + kHistoryPath));
    EXPECT_EQ(client.StatusCode(), 200);
    HttpError error;
    // Seven bytes are less than a line, so rows are split across reads and must still join up
    // without loss.
    const std::string inSmallPieces = ReadAll(client, 7, error);
    EXPECT_FALSE(error) << error.message;

    // The same client asks again (the connection is kept) and reads in one go.
    ASSERT_FALSE(client.OpenUrl(server.BaseUrl() + kHistoryPath));
    const std::string atOnce = ReadAll(client, 4096, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(inSmallPieces, atOnce);
    // Newest first, from the trading day before the end date back to the start date.
    EXPECT_EQ(inSmallPieces.rfind("Date,Open,High,Low,Close,Volume,Adj. Close*\n1-Apr-05,", 0), 0u) << inSmallPieces;
    EXPECT_NE(inSmallPieces.find("\n4-Apr-03,"), std::string::npos);
    EXPECT_EQ(inSmallPieces.find("\n3-Apr-03,"), std::string::npos);
    // Each OpenUrl reached the server exactly once: the second was not answered from memory, and
    // neither was repeated.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(HttpClient, AnErrorStatusIsNotAFailureAndItsPageCanBeRead)
{
    QuoteServerProcess server({"--http-500", "IBM"});
    ASSERT_TRUE(server.Running());
    HttpClient client;
    ASSERT_FALSE(client.OpenUrl(server.BaseUrl() + kHistoryPath));
    // The status is kept apart from the error, so a caller that wants only good answers has to
    // check both.
    EXPECT_EQ(client.StatusCode(), 500);
    HttpError error;
    EXPECT_NE(ReadAll(client, 100, error).find("<html>"), std::string::npos);
    EXPECT_FALSE(error);
}

struct FailureCase {
    const char* name;
    // Options that make the server misbehave for the symbol IBM, the one kHistoryPath asks for.
    std::vector<std::string> serverArguments;
    HttpErrorKind expected;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class HttpClientFailure : public ::testing::TestWithParam<FailureCase> {};

// Each failure comes back as an error of its kind, whether it happens while the
// request is opened or while the body is read.
TEST_P(HttpClientFailure, ComesBackAsAnError)
{
    const FailureCase& c = GetParam();
    QuoteServerProcess server(c.serverArguments);
    ASSERT_TRUE(server.Running());
    HttpOptions options;
    // Short, so that the stalling cases finish quickly.
    options.receiveTimeoutMs = 1000;
    HttpClient client(options);

    const auto started = std::chrono::steady_clock::now();
    HttpError error = client.OpenUrl(server.BaseUrl() + kHistoryPath);
    // A failed open keeps its error and nothing is read. Otherwise the failure has to show up
    // while reading, and it lands in the same variable.
    if (!error)
        ReadAll(client, 1000, error);
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(error.kind, c.expected) << error.message;
    // The message has to name the host, so that a user can see which service failed.
    EXPECT_NE(error.message.find("127.0.0.1"), std::string::npos) << error.message;
    // A stalled server is given up on after the receive time-out, not after its stall.
    EXPECT_LT(took, std::chrono::seconds(8));
}

// The last argument builds the test names from the name field, so each name must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailure,
    ::testing::Values(FailureCase{"StallAfterHeaders", {"--stall", "IBM"}, HttpErrorKind::TimedOut},
                      FailureCase{"StallBeforeHeaders", {"--stall-headers", "IBM"}, HttpErrorKind::TimedOut},
                      FailureCase{"DroppedConnection", {"--drop", "IBM"}, HttpErrorKind::Dropped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, ARefusedConnectionIsAnError)
{
    HttpClient client;
    const HttpError error = client.OpenUrl("http://127.0.0.1:" + std::to_string(UnusedPort()) + kHistoryPath);
    EXPECT_EQ(error.kind, HttpErrorKind::Refused) << error.message;
    // No answer arrived, so there is no status to report, and a Read after the failed open gives 0
    // bytes.
    EXPECT_EQ(client.StatusCode(), 0);
    HttpError readError;
    char buffer[16];
    EXPECT_EQ(client.Read(buffer, sizeof buffer, readError), 0u);
}

// What goes over the wire: the user agent and the request for an answer that is not cached.
TEST(HttpClient, SendsItsNameAndAsksForNoCachedAnswer)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then writes the
    // chosen port back into address for the URL below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening starts before the client connects, so the connection can wait in the queue even if
    // the thread has not reached accept yet.
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    std::string request;
    std::thread peer([&] {
        const int connection = accept(listener, nullptr, nullptr);
        char buffer[4096];
        // A request may arrive in several pieces. The empty line marks the end of its headers, and
        // a closed or failed connection also ends the loop.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = read(connection, buffer, sizeof buffer);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Content-Length tells the client that the body is complete after two bytes.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        (void)!write(connection, answer.data(), answer.size());
        close(connection);
    });

    HttpClient client;
    const HttpError error =
        client.OpenUrl("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/d/quotes.csv?s=IBM");
    HttpError readError;
    char body[8];
    // After a failed open n is 0, so the unfilled buffer is never looked at.
    const std::size_t n = error ? 0 : client.Read(body, sizeof body, readError);
    // The thread writes to request, so it must have ended before the checks below read it.
    peer.join();
    close(listener);

    EXPECT_FALSE(error) << error.message;
    EXPECT_EQ(std::string(body, n), "ok");
    EXPECT_EQ(request.rfind("GET /d/quotes.csv?s=IBM HTTP/1.1\r\n", 0), 0u) << request;
    // The line breaks around each header make sure that a whole header line matches, not a part of
    // a longer one.
    EXPECT_NE(request.find("\r\nUser-Agent: Corvane\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << request;
}

} // namespace
