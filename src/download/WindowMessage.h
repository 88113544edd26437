#pragma once

#include <optional>
#include <string>

// The private messages between the download workers, the progress dialogs and the
// main window. The numbers are those the program has always used (user base 1024 + n).
constexpr unsigned WM_HISTORY_DONE = 1124;    // a history worker finished one symbol
constexpr unsigned WM_QUOTES_DONE = 1127;     // the watch-list quote worker ended
constexpr unsigned WM_CANCEL_DOWNLOAD = 1130; // Cancel pressed, or a history worker lost the network

namespace crv {

// What a download outcome says to the main window. The history worker's own symbol
// travels with the message (a copy), so nothing is shared with the worker.
struct WindowMessage {
    unsigned id = 0;
    long long wParam = 0;
    // The symbol of WM_HISTORY_DONE; none after a network error.
    std::optional<std::string> symbol;
    // What happened, for the status bar: one line per thing to say, oldest first
    // (empty when there is nothing to say).
    std::string status;
    // The worker's outcome code (HistoryOutcome or QuotesOutcome), for reports.
    int outcome = 0;
};

// Where workers deliver their messages: Post returns at once, Send returns once the
// main thread has handled the message. Both may be called from any thread.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void Post(WindowMessage message) = 0;
    virtual void Send(WindowMessage message) = 0;
};

} // namespace crv
