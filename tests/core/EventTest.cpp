/*
 * Checks who hears a raise when subscribers come and go, both during the raise itself and through
 * the scoped subscription object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Event.h"

namespace wr {
namespace {

TEST(EventTest, CallsSubscribersInOrderAndSurvivesChangesDuringARaise) {
    Event<int> event;
    std::vector<int> calls;
    // Captured by reference because the id is known only once the second Subscribe below has
    // returned.
    int second = 0;
    event.Subscribe([&](int v) {
        calls.push_back(10 + v);
        event.Unsubscribe(second);                                 // removed before its turn
        event.Subscribe([&](int w) { calls.push_back(30 + w); });  // joins from the next raise
    });
    second = event.Subscribe([&](int v) { calls.push_back(20 + v); });
    event.Raise(1);
    EXPECT_EQ(calls, std::vector<int>{11});
    calls.clear();
    event.Raise(2);
    // 32 comes from the subscriber added during the first raise; the one added during this raise
    // has to wait in turn.
    EXPECT_EQ(calls, (std::vector<int>{12, 32}));
    event.Unsubscribe(999);  // unknown ids are ignored
}

TEST(EventTest, SubscriptionUnsubscribesWhenResetOrDestroyed) {
    Event<> event;
    int count = 0;
    {
        Subscription scoped(event, [&] { ++count; });
        event.Raise();
    }
    event.Raise();
    Subscription held(event, [&] { ++count; });
    // The move hands the subscription over, so resetting the new holder must end it, and count
    // keeps the 1 from the scoped raise.
    Subscription moved = std::move(held);
    moved.Reset();
    event.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace wr
