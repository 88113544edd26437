#include "download/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace crv {

namespace {

using Clock = std::chrono::steady_clock;

// Body bytes held for the reader before the transfer is paused: bounds the memory a
// fast server can make us hold while the caller reads slowly.
constexpr std::size_t kHighWater = 64 * 1024;

// CURLE_COULDNT_CONNECT stands for any failed connection to the host or proxy, so Refused is wider
// than its name. Codes not listed, such as too many redirections or a TLS failure, become Other.
HttpErrorKind KindOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return HttpErrorKind::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpErrorKind::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return HttpErrorKind::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpErrorKind::TimedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return HttpErrorKind::Dropped;
    default:
        return HttpErrorKind::Other;
    }
}

} // namespace

bool InitializeHttp()
{
    static std::once_flag once;
    static bool initialized = false;
    // Workers may build their first clients at the same moment, and call_once makes the others
    // wait for the result. A failed set-up is remembered and not tried again.
    std::call_once(once, [] { initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return initialized;
}

bool AcquireHttpLibrary()
{
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void ReleaseHttpLibrary()
{
    curl_global_cleanup();
}

// The state the callbacks share with the client. libcurl keeps a raw pointer to it, so it must
// stay at one address for as long as the easy handle lives.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    std::string url;

    bool attached = false;
    bool done = false;
    bool headersDone = false;
    bool paused = false;
    // Header bytes count too: from the first one on, the time-out runs from lastByte and no longer
    // from the start.
    bool anyByte = false;
    CURLcode result = CURLE_OK;
    HttpError error;
    long status = 0;

    // Bytes before pendingStart have been read already; moving that index avoids shifting the
    // string at each read.
    std::string pending;
    std::size_t pendingStart = 0;
    Clock::time_point started;
    Clock::time_point lastByte;

    std::size_t Unread() const { return pending.size() - pendingStart; }

    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // The limit is tested before appending, so the buffer can pass it by one block: 65,535
        // unread bytes still accept a 16,384-byte block. When pausing, nothing may be stored,
        // because libcurl delivers the same block again after the resume.
        if (t->Unread() >= kHighWater) {
            t->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        if (t->pendingStart == t->pending.size()) {
            t->pending.clear();
            t->pendingStart = 0;
        }
        t->pending.append(data, bytes);
        t->anyByte = true;
        t->lastByte = Clock::now();
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        t->anyByte = true;
        t->lastByte = Clock::now();
        // libcurl passes one header line per call, and the blank line closes a header block. A 100
        // or 302 block is passed over, while 200 or 404 ends the wait in OpenUrl. A 3xx that is
        // not followed ends that wait through done instead.
        if (bytes <= 2 && (data[0] == '\r' || data[0] == '\n')) {
            long code = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
            // Interim answers and followed redirections are not the answer yet.
            if (code >= 200 && !(code >= 300 && code < 400)) {
                t->status = code;
                t->headersDone = true;
            }
        }
        return bytes;
    }

    void Fail(HttpErrorKind kind, const std::string& cause)
    {
        done = true;
        error.kind = kind;
        error.message = url + ": " + cause;
    }

    // Whether no byte has come for longer than the receive time-out. Before the first
    // byte the clock starts once the connection is made.
    bool Stalled(long connectTimeoutMs, long receiveTimeoutMs) const
    {
        const auto now = Clock::now();
        const auto receive = std::chrono::milliseconds(receiveTimeoutMs);
        if (anyByte)
            return now - lastByte > receive;
        curl_off_t connectMicros = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectMicros);
        // With both time-outs at 10,000 ms, a connection made after 300 ms allows 10.3 s from the
        // start for the first byte. While no connect time is known, the full connect time-out is
        // assumed, giving 20 s.
        const auto connected = connectMicros > 0 ? std::chrono::microseconds(connectMicros)
                                                 : std::chrono::microseconds(connectTimeoutMs * 1000);
        return now - started > connected + receive;
    }

    // Runs the transfer once, waiting up to a short while for the network.
    void Step(const HttpOptions& options)
    {
        int running = 0;
        CURLMcode code = curl_multi_perform(multi, &running);
        if (code != CURLM_OK) {
            Fail(HttpErrorKind::Other, curl_multi_strerror(code));
            return;
        }
        int queued = 0;
        // A transfer's end and its result are reported through this queue, not by
        // curl_multi_perform's return code. An HTTP error such as 404 still arrives as CURLE_OK.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                done = true;
                result = message->data.result;
                if (result != CURLE_OK)
                    Fail(KindOf(result), curl_easy_strerror(result));
                else
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            }
        }
        if (done)
            return;
        // A paused transfer receives nothing because the reader is slow, so its silence must not
        // count as a stall.
        if (!paused && Stalled(options.connectTimeoutMs, options.receiveTimeoutMs)) {
            Fail(HttpErrorKind::TimedOut, "no data received within the time-out");
            return;
        }
        // Waits only when the reader has nothing to take. The 100 ms limit brings control back
        // often enough to repeat the stall check on a silent connection.
        if (!paused && Unread() == 0)
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }

    void Detach()
    {
        if (attached)
            curl_multi_remove_handle(multi, easy);
        attached = false;
    }
};

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)), m_transfer(std::make_unique<Transfer>())
{
    InitializeHttp();
    Transfer& t = *m_transfer;
    t.easy = curl_easy_init();
    t.multi = curl_multi_init();
    // The constructor reports nothing; the null handle makes OpenUrl return the error.
    if (t.easy == nullptr || t.multi == nullptr)
        return;
    // Keeps libcurl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_USERAGENT, m_options.userAgent.c_str());
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(t.easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    t.headers = curl_slist_append(t.headers, "Cache-Control: no-cache");
    t.headers = curl_slist_append(t.headers, "Pragma: no-cache");
    t.headers = curl_slist_append(t.headers, "Connection: keep-alive");
    // libcurl copies string options but not this list, so it has to outlive its use by the easy
    // handle.
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
}

HttpClient::~HttpClient()
{
    Transfer& t = *m_transfer;
    // The easy handle must leave the multi handle before either is cleaned up, and the header list
    // goes last because the easy handle refers to it.
    t.Detach();
    if (t.multi != nullptr)
        curl_multi_cleanup(t.multi);
    if (t.easy != nullptr)
        curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
}

HttpError HttpClient::OpenUrl(const std::string& url)
{
    Transfer& t = *m_transfer;
    // The same easy handle serves each request, and adding it while still attached would fail.
    Close();
    t.url = url;
    t.done = t.headersDone = t.paused = t.anyByte = false;
    t.result = CURLE_OK;
    t.error = {};
    t.status = 0;
    t.pending.clear();
    t.pendingStart = 0;
    if (t.easy == nullptr || t.multi == nullptr) {
        t.Fail(HttpErrorKind::Other, "the HTTP library could not be set up");
        return t.error;
    }
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    if (curl_multi_add_handle(t.multi, t.easy) != CURLM_OK) {
        t.Fail(HttpErrorKind::Other, "the request could not be started");
        return t.error;
    }
    t.attached = true;
    t.started = t.lastByte = Clock::now();
    // Stops at the final headers or at the end of the transfer, whichever comes first; body bytes
    // may already be waiting in pending by then.
    while (!t.done && !t.headersDone)
        t.Step(m_options);
    if (!t.error && t.status == 0)
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    return t.error;
}

long HttpClient::StatusCode() const
{
    // A failure in the middle of the body also turns the status to 0, even if the headers said
    // 200.
    return m_transfer->error ? 0 : m_transfer->status;
}

std::size_t HttpClient::Read(char* buffer, std::size_t room, HttpError& error)
{
    Transfer& t = *m_transfer;
    std::size_t copied = 0;
    while (copied < room) {
        // Buffered bytes come before errors. If 60 bytes are waiting when the connection drops, a
        // read of 100 returns 60 without an error, and the next one returns 0 with it.
        if (t.Unread() > 0) {
            const std::size_t n = std::min(room - copied, t.Unread());
            std::memcpy(buffer + copied, t.pending.data() + t.pendingStart, n);
            t.pendingStart += n;
            copied += n;
            continue;
        }
        if (t.error) {
            // Bytes already copied are returned first; the next read reports the failure.
            if (copied == 0)
                error = t.error;
            return copied;
        }
        // Also covers a read before OpenUrl or after Close, which returns 0 without an error.
        if (t.done || !t.attached)
            break;
        if (t.paused) {
            // Cleared before the resume because curl_easy_pause may call OnBody at once, and
            // OnBody may pause again. Restarting lastByte keeps the reader's own delay out of the
            // stall time.
            t.paused = false;
            t.lastByte = Clock::now();
            curl_easy_pause(t.easy, CURLPAUSE_CONT);
        }
        t.Step(m_options);
    }
    return copied;
}

void HttpClient::Close()
{
    // Unread bytes are dropped, but the status and error stay until the next OpenUrl resets them.
    m_transfer->Detach();
    m_transfer->pending.clear();
    m_transfer->pendingStart = 0;
}

} // namespace crv
