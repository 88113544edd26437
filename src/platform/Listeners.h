#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace crv {

// Keeps one listener registered while it lives; destroying or resetting it removes
// the listener. It may outlive the list it came from.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : m_entries(std::move(other.m_entries)), m_id(std::exchange(other.m_id, 0))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_entries = std::move(other.m_entries);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset()
    {
        if (auto entries = m_entries.lock())
            std::erase_if(*entries, [this](const auto& entry) { return entry.first == m_id; });
        m_entries.reset();
        m_id = 0;
    }

private:
    friend class Listeners;
    using Entries = std::vector<std::pair<int, std::function<void()>>>;
    Subscription(std::weak_ptr<Entries> entries, int id) : m_entries(std::move(entries)), m_id(id) {}

    std::weak_ptr<Entries> m_entries;
    int m_id = 0;
};

// Listeners called in the order they subscribed.
class Listeners {
public:
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void()> listener)
    {
        const int id = m_nextId++;
        m_entries->emplace_back(id, std::move(listener));
        return Subscription(m_entries, id);
    }

    // A listener may subscribe or unsubscribe others while it runs: one removed
    // before its turn is not called, one added is called from the next notification.
    void Notify() const
    {
        std::vector<int> ids;
        ids.reserve(m_entries->size());
        for (const auto& entry : *m_entries)
            ids.push_back(entry.first);
        for (int id : ids) {
            const auto it = std::find_if(m_entries->begin(), m_entries->end(),
                                         [id](const auto& entry) { return entry.first == id; });
            if (it == m_entries->end())
                continue;
            // A copy: the listener may remove itself while it runs.
            const std::function<void()> listener = it->second;
            listener();
        }
    }

    std::size_t Count() const { return m_entries->size(); }

private:
    std::shared_ptr<Subscription::Entries> m_entries = std::make_shared<Subscription::Entries>();
    int m_nextId = 1;
};

} // namespace crv
