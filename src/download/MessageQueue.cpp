/*
 * Passes messages from any number of threads to the one that calls DispatchOne, through a deque
 * guarded by m_mutex. Senders and the dispatcher wait on the same condition variable, so wake-ups
 * use notify_all and each waiter rechecks its own condition.
 */
#include "download/MessageQueue.h"

namespace crv {

MessageQueue::~MessageQueue()
{
    Close();
}

void MessageQueue::Post(WindowMessage message)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return;
        m_entries.push_back({std::move(message), nullptr});
    }
    m_changed.notify_all();
}

void MessageQueue::Send(WindowMessage message)
{
    // Shared with the queue entry because Close can release this sender while the handler is still
    // running and has yet to set the flag.
    auto handled = std::make_shared<bool>(false);
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    m_entries.push_back({std::move(message), handled});
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return *handled || m_closed; });
}

bool MessageQueue::DispatchOne(const Handler& handler, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [&] { return !m_entries.empty() || m_closed; }) || m_entries.empty())
        return false;
    Entry entry = std::move(m_entries.front());
    m_entries.pop_front();
    lock.unlock();
    // Runs without the lock, so the handler can post to this queue.
    handler(entry.message);
    if (entry.handled) {
        lock.lock();
        *entry.handled = true;
        lock.unlock();
        m_changed.notify_all();
    }
    return true;
}

void MessageQueue::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_entries.clear();
    }
    m_changed.notify_all();
}

} // namespace crv
