/*
 * Drives engine::Event through add, remove, removeOwner and raise, with lambdas that count or
 * record their calls. Two cases change the listener list from inside a running raise: a removal
 * counts at once, an addition only from the next raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::ListenerId;

TEST(EventTest, ListenersRunInOrderOfAddingWithTheRecord) {
    Event<int> e;
    std::vector<int> seen;
    e.add([&](int v) { seen.push_back(v * 10 + 1); });
    e.add([&](int v) { seen.push_back(v * 10 + 2); });
    e.raise(4);
    EXPECT_EQ(seen, (std::vector<int>{41, 42}));
}

TEST(EventTest, RemovingDuringDeliveryIsSafeAndTakesEffectAtOnce) {
    Event<> e;
    std::vector<int> seen;
    ListenerId second = 0, third = 0;
    e.add([&] {
        seen.push_back(1);
        // The second raise removes this id again after it has gone, which must change nothing.
        e.remove(second);  // a later listener removed while delivering
    });
    second = e.add([&] { seen.push_back(2); });
    third = e.add([&] {
        seen.push_back(3);
        e.remove(third);  // removes itself
    });
    e.raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    seen.clear();
    e.raise();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(e.size(), 1u);
}

TEST(EventTest, ListenersAddedDuringDeliveryWaitForTheNextRaise) {
    Event<> e;
    int late = 0;
    // The second raise runs the listener added by the first and adds another that stays unrun, so
    // late is 1, not 2.
    e.add([&] { e.add([&] { ++late; }); });
    e.raise();
    EXPECT_EQ(late, 0);
    e.raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, RemoveOwnerDropsAllOfItsListenersAndCopiesCarryNone) {
    Event<int> e;
    int a = 0, b = 0;
    // Both owners hold 0, so only their addresses can tell them apart.
    const int ownerA = 0, ownerB = 0;
    e.add([&](int) { ++a; }, &ownerA);
    e.add([&](int) { ++a; }, &ownerA);
    e.add([&](int) { ++b; }, &ownerB);
    Event<int> copy = e;
    EXPECT_TRUE(copy.empty());
    e.removeOwner(&ownerA);
    e.raise(0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Event<int> none;
    none.raise(1);  // no listeners: nothing happens
    EXPECT_TRUE(none.empty());
}
