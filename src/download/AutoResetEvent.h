#pragma once

#include <condition_variable>
#include <mutex>

namespace crv {

// An event that lets exactly one waiter through per Set, and stays set when nobody
// waits, until the next Wait takes it. Close lets every present and later wait return.
class AutoResetEvent {
public:
    void Set();
    void Wait();
    void Close();
    // Whether the event is set now (for tests).
    bool IsSet() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
    bool m_closed = false;
};

} // namespace crv
