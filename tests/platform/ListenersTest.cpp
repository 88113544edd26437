#include "platform/Listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

TEST(ListenersTest, ASubscriptionHearsUntilItGoes)
{
    crv::Listeners listeners;
    std::vector<int> heard;
    {
        const crv::Subscription first = listeners.Subscribe([&] { heard.push_back(1); });
        const crv::Subscription second = listeners.Subscribe([&] { heard.push_back(2); });
        listeners.Notify();
        EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(listeners.Count(), 0u);
    heard.clear();
    listeners.Notify();
    EXPECT_TRUE(heard.empty());
}

TEST(ListenersTest, MovingAndResettingKeepOneOwner)
{
    crv::Listeners listeners;
    int heard = 0;
    crv::Subscription a = listeners.Subscribe([&] { ++heard; });
    crv::Subscription b = std::move(a);
    a.Reset(); // owns nothing any more
    listeners.Notify();
    EXPECT_EQ(heard, 1);

    crv::Subscription c = listeners.Subscribe([&] { heard += 10; });
    c = std::move(b); // c's own listener goes, b's stays with c
    listeners.Notify();
    EXPECT_EQ(heard, 2);
    c.Reset();
    listeners.Notify();
    EXPECT_EQ(heard, 2);
}

TEST(ListenersTest, ChangesWhileNotifying)
{
    // A listener that drops a later one, drops itself, and adds a new one: the dropped
    // ones are not called, the new one only from the next notification.
    crv::Listeners listeners;
    std::vector<int> heard;
    std::optional<crv::Subscription> self;
    std::optional<crv::Subscription> later;
    std::optional<crv::Subscription> added;
    self = listeners.Subscribe([&] {
        heard.push_back(1);
        later.reset();
        self.reset();
        added = listeners.Subscribe([&] { heard.push_back(3); });
    });
    later = listeners.Subscribe([&] { heard.push_back(2); });
    listeners.Notify();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    heard.clear();
    listeners.Notify();
    EXPECT_EQ(heard, (std::vector<int>{3}));
}

TEST(ListenersTest, ASubscriptionMayOutliveItsList)
{
    int heard = 0;
    crv::Subscription kept;
    {
        crv::Listeners listeners;
        kept = listeners.Subscribe([&] { ++heard; });
        listeners.Notify();
    }
    kept.Reset();
    EXPECT_EQ(heard, 1);
}

} // namespace
