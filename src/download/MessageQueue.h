#pragma once

#include "download/WindowMessage.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace crv {

// A message queue run by hand: workers post and send into it from any thread; the
// thread that owns it takes the messages out one at a time with DispatchOne. Used
// where there is no window system: the command-line tool and the tests.
class MessageQueue : public MessageTarget {
public:
    using Handler = std::function<void(const WindowMessage&)>;

    ~MessageQueue() override;

    void Post(WindowMessage message) override;
    // Waits until the message has been dispatched, or the queue is closed.
    void Send(WindowMessage message) override;

    // Handles the oldest message; waits up to timeout for one. False when none came.
    bool DispatchOne(const Handler& handler, std::chrono::milliseconds timeout);

    // Drops what is queued, releases every waiting sender and refuses new messages.
    void Close();

private:
    struct Entry {
        WindowMessage message;
        std::shared_ptr<bool> handled; // set for sent messages
    };
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_entries;
    bool m_closed = false;
};

} // namespace crv
