/*
 * A mutex guards two flags and a condition variable wakes the waiters; Set calls with no Wait
 * between them count as one.
 */
#include "download/AutoResetEvent.h"

namespace crv {

void AutoResetEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_one();
}

void AutoResetEvent::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_set || m_closed; });
    // m_closed stays set, so later waits return at once.
    m_set = false;
}

void AutoResetEvent::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool AutoResetEvent::IsSet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_set;
}

} // namespace crv
