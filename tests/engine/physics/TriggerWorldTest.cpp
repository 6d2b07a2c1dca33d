// Contact life cycle of the trigger world: enter, stay and exit over steps, their order, filters, and
// what happens when a collider is removed or disabled while in contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Overlap.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {
namespace {

// Two spheres of the default radius touch while their centres are at most 1.0 apart, and the
// distances in the tests below are chosen around that limit. Layer, mask and group keep the
// defaults of ColliderDesc, under which two colliders may meet.
ColliderDesc sphereAt(const Vec3& p, float r = 0.5f, std::string tag = {}) {
    ColliderDesc d;
    d.shape = SphereShape{{0, 0, 0}, r};
    d.pose.position = p;
    d.tag = std::move(tag);
    return d;
}

// The rotation is given w first, so {1, 0, 0, 0} is the identity, and with unit scale only the
// position matters.
Pose at(const Vec3& p) { return Pose{p, {1, 0, 0, 0}, {1, 1, 1}}; }

// Events as short strings, easy to compare as a whole list: "E 1>2" is "1 hears that 2 entered".
std::vector<std::string> describe(const std::vector<TriggerEvent>& events) {
    std::vector<std::string> out;
    for (const TriggerEvent& e : events) {
        const char phase = e.phase == TriggerPhase::Enter ? 'E' : e.phase == TriggerPhase::Stay ? 'S' : 'X';
        // The numbers are raw id values. The expected lists rely on a fresh world giving out 1, 2,
        // 3 in the order of the add calls, so adding a collider earlier in a test renumbers its
        // expectations. The suffix " left" marks an exit whose other side was removed or disabled,
        // as opposed to one that moved away.
        out.push_back(std::string(1, phase) + " " + std::to_string(e.self.value) + ">" +
                      std::to_string(e.other.value) + (e.otherLeft ? " left" : ""));
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(TriggerWorldTest, EnterStayExitAcrossSteps) {
    TriggerWorld w;
    int chairTag = 0;
    int customerTag = 0;
    ColliderDesc chairDesc = sphereAt({0, 0, 0}, 0.5f, "Chair");
    // The user pointers serve as identities: the test compares their addresses and never reads the
    // integers behind them.
    chairDesc.user = &chairTag;
    ColliderDesc customerDesc = sphereAt({5, 0, 0}, 0.5f, "Customer");
    customerDesc.user = &customerTag;
    const ColliderId chair = w.add(chairDesc);
    const ColliderId customer = w.add(customerDesc);

    EXPECT_TRUE(w.step().empty());
    w.setPose(customer, at({0.8f, 0, 0}));
    const auto& entered = w.step();
    // At 0.8 apart the spheres overlap, and one contact gives two events, one for each side as
    // receiver. In the second event self and other trade places, and the user pointers with them.
    EXPECT_EQ(describe(entered), (Lines{"E 1>2", "E 2>1"}));
    EXPECT_EQ(entered[0].selfUser, &chairTag);
    EXPECT_EQ(entered[0].otherUser, &customerTag);
    EXPECT_EQ(entered[1].selfUser, &customerTag);
    EXPECT_TRUE(w.touching(chair, customer));
    EXPECT_TRUE(w.touching(customer, chair));

    EXPECT_EQ(describe(w.step()), (Lines{"S 1>2", "S 2>1"}));
    w.setPose(customer, at({0.9f, 0.1f, 0}));  // moving inside keeps the contact
    EXPECT_EQ(describe(w.step()), (Lines{"S 1>2", "S 2>1"}));

    w.setPose(customer, at({3, 0, 0}));
    EXPECT_EQ(describe(w.step()), (Lines{"X 1>2", "X 2>1"}));
    EXPECT_FALSE(w.touching(chair, customer));
    EXPECT_TRUE(w.step().empty());
    // The steps without events, at the start and at the end, count as well.
    EXPECT_EQ(w.stepCount(), 6u);
}

TEST(TriggerWorldTest, EventsAreOrderedByPairThenReceiver) {
    TriggerWorld w;
    // Created far apart, then moved together in a scrambled order, so call order differs from id order.
    std::vector<ColliderId> ids;
    // At 100 apart nothing meets in the first step, so whatever the second step reports must be an
    // Enter.
    for (int i = 0; i < 5; ++i) ids.push_back(w.add(sphereAt({100.0f * i, 0, 0})));
    w.step();
    const int moveOrder[] = {3, 0, 4, 2, 1};
    for (int k : moveOrder) w.setPose(ids[k], at({0.3f * k, 0, 0}));
    // Spheres of radius 0.5 spaced 0.3 apart: each meets those within 1.0, i.e. up to 3 places away.
    const Lines want = {"E 1>2", "E 2>1", "E 1>3", "E 3>1", "E 1>4", "E 4>1", "E 2>3", "E 3>2",
                        "E 2>4", "E 4>2", "E 2>5", "E 5>2", "E 3>4", "E 4>3", "E 3>5", "E 5>3",
                        "E 4>5", "E 5>4"};
    EXPECT_EQ(describe(w.step()), want);
    // Four pairs are one place apart, three are two apart and two are three apart, which makes 9
    // contacts and the 18 events above. Four places would be 1.2, which is beyond reach.
    EXPECT_EQ(w.contactCount(), 9u);
    // The contacts come back in id order, although ids[3] was moved first.
    EXPECT_EQ(w.contactsOf(ids[0]), (std::vector<ColliderId>{ids[1], ids[2], ids[3]}));
}

TEST(TriggerWorldTest, MixedPhasesInOneStepFollowPairOrder) {
    TriggerWorld w;
    const ColliderId a = w.add(sphereAt({0, 0, 0}));
    const ColliderId b = w.add(sphereAt({0.5f, 0, 0}));
    const ColliderId c = w.add(sphereAt({10, 0, 0}));
    w.step();
    // The new place is 0.6 from a but 1.1 from b, just out of its reach.
    w.setPose(c, at({-0.6f, 0, 0}));  // c meets a, not b; b stays with a
    // The Stay of pair 1-2 precedes the Enter of pair 1-3: the list is sorted by pair and not
    // grouped by phase.
    EXPECT_EQ(describe(w.step()), (Lines{"S 1>2", "S 2>1", "E 1>3", "E 3>1"}));
    w.setPose(b, at({5, 0, 0}));  // b leaves a
    EXPECT_EQ(describe(w.step()), (Lines{"X 1>2", "X 2>1", "S 1>3", "S 3>1"}));
    (void)a;
}

TEST(TriggerWorldTest, RemovalMidContactTellsOnlyTheOtherSide) {
    TriggerWorld w;
    int seatUser = 0;
    ColliderDesc seat = sphereAt({0, 0, 0}, 0.5f, "Chair");
    const ColliderId chair = w.add(seat);
    ColliderDesc guest = sphereAt({0.5f, 0, 0}, 0.5f, "Customer");
    guest.user = &seatUser;
    const ColliderId customer = w.add(guest);
    // It is 0.6 from the chair and 1.1 from the customer, so it shares a contact with the chair
    // alone. That contact has to carry on as a Stay when the customer goes.
    const ColliderId bystander = w.add(sphereAt({-0.6f, 0, 0}));
    w.step();

    // Removal takes effect at once for contains and for a second remove, which returns false. The
    // exit is still reported by the next step.
    EXPECT_TRUE(w.remove(customer));
    EXPECT_FALSE(w.contains(customer));
    EXPECT_FALSE(w.remove(customer));
    EXPECT_THROW(w.setPose(customer, at({0, 0, 0})), std::out_of_range);

    const auto& events = w.step();
    // The removed side receives nothing. The chair's event still carries the customer's user
    // pointer, so a handler can tell who left without looking the collider up.
    EXPECT_EQ(describe(events), (Lines{"X 1>2 left", "S 1>3", "S 3>1"}));
    EXPECT_EQ(events[0].otherUser, &seatUser);
    // Who left can still be told while its exits are read...
    EXPECT_EQ(w.tag(customer), "Customer");
    EXPECT_EQ(w.user(customer), &seatUser);
    EXPECT_EQ(describe(w.step()), (Lines{"S 1>3", "S 3>1"}));
    // ...and is forgotten after that.
    EXPECT_THROW(w.tag(customer), std::out_of_range);
    EXPECT_EQ(w.tag(chair), "Chair");
    (void)bystander;
}

// A removal before a pair in the list moves both of its colliders down one place: the pair's later
// steps still name and reach the right two (their users, whether they hear), and so does an exit.
TEST(TriggerWorldTest, APairMovedDownTheListByARemovalKeepsItsColliders) {
    TriggerWorld w;
    int users[3] = {};
    std::vector<ColliderId> ids;
    for (int i = 0; i < 3; ++i) {
        ColliderDesc d = sphereAt({i == 0 ? -10.0f : 0.5f * static_cast<float>(i), 0, 0});
        d.user = &users[i];
        ids.push_back(w.add(d));
    }
    EXPECT_EQ(describe(w.step()), (Lines{"E 2>3", "E 3>2"}));
    EXPECT_TRUE(w.remove(ids[0]));
    for (int round = 0; round < 2; ++round) {
        const auto& events = w.step();
        ASSERT_EQ(describe(events), (Lines{"S 2>3", "S 3>2"}));
        EXPECT_EQ(events[0].selfUser, &users[1]);
        EXPECT_EQ(events[0].otherUser, &users[2]);
        EXPECT_EQ(events[1].selfUser, &users[2]);
    }
    const ColliderId late = w.add(sphereAt({-20, 0, 0}));
    w.setEnabled(ids[2], false);
    const auto& events = w.step();
    ASSERT_EQ(describe(events), (Lines{"X 2>3 left"}));
    EXPECT_EQ(events[0].selfUser, &users[1]);
    EXPECT_EQ(events[0].otherUser, &users[2]);
    (void)late;
}

TEST(TriggerWorldTest, RemovingBothSidesReportsNothing) {
    TriggerWorld w;
    const ColliderId a = w.add(sphereAt({0, 0, 0}));
    const ColliderId b = w.add(sphereAt({0.5f, 0, 0}));
    w.step();
    w.remove(a);
    w.remove(b);
    // With both sides gone there is no receiver for an exit, so the contact is dropped silently.
    EXPECT_TRUE(w.step().empty());
    EXPECT_EQ(w.contactCount(), 0u);
}

TEST(TriggerWorldTest, DisablingMidContactTellsOnlyTheOtherSide) {
    TriggerWorld w;
    const ColliderId a = w.add(sphereAt({0, 0, 0}));
    const ColliderId b = w.add(sphereAt({0.5f, 0, 0}));
    w.step();

    w.setEnabled(a, false);
    // The exit is marked as left although the collider still exists: for the other side, being
    // disabled counts the same as being removed.
    EXPECT_EQ(describe(w.step()), (Lines{"X 2>1 left"}));
    EXPECT_TRUE(w.step().empty());  // a disabled collider meets nothing
    EXPECT_TRUE(w.contains(a));
    EXPECT_FALSE(w.find(a)->desc.enabled);

    w.setEnabled(a, true);
    // A step passed while the collider was off, so the old contact is over and this is a new
    // Enter, without any move.
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>2", "E 2>1"}));

    // Off and on again between two steps is no change at all.
    w.setEnabled(b, false);
    w.setEnabled(b, true);
    EXPECT_EQ(describe(w.step()), (Lines{"S 1>2", "S 2>1"}));
}

TEST(TriggerWorldTest, ColliderAddedInsideAnotherEntersOnNextStep) {
    TriggerWorld w;
    w.add(sphereAt({0, 0, 0}));
    w.step();
    w.add(sphereAt({0.1f, 0, 0}));
    // Both sides hear an Enter, including the older collider, which has not changed since the
    // first step.
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>2", "E 2>1"}));
}

TEST(TriggerWorldTest, DisabledFromTheStartNeverMeets) {
    TriggerWorld w;
    ColliderDesc off = sphereAt({0, 0, 0});
    off.enabled = false;
    w.add(off);
    w.add(sphereAt({0.1f, 0, 0}));
    EXPECT_TRUE(w.step().empty());
}

TEST(TriggerWorldTest, SameGroupNeverMeets) {
    TriggerWorld w;
    ColliderDesc body = sphereAt({0, 0, 0});
    body.group = 7;
    ColliderDesc hands = sphereAt({0.2f, 0, 0});
    hands.group = 7;
    const ColliderId bodyId = w.add(body);
    const ColliderId handsId = w.add(hands);
    const ColliderId other = w.add(sphereAt({0.4f, 0, 0}));
    // Body and hands are only 0.2 apart and would touch if the shared group did not keep them from
    // meeting.
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>3", "E 3>1", "E 2>3", "E 3>2"}));
    EXPECT_FALSE(w.touching(bodyId, handsId));

    w.setGroup(other, 7);  // joining the group ends its contacts as a normal exit
    // These exits have no " left" suffix, because both sides are still present and enabled and
    // each of them is told.
    EXPECT_EQ(describe(w.step()), (Lines{"X 1>3", "X 3>1", "X 2>3", "X 3>2"}));
    w.setGroup(handsId, 0);
    // Out of the group, the hands meet both 1 and 3, while those two still share group 7 and stay
    // apart.
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>2", "E 2>1", "E 2>3", "E 3>2"}));
}

// A pair meets only if each side's layer shares a bit with the other side's mask. In the third row
// B's layer 2 is in A's mask 2, but A's layer 1 is not in B's mask 2, so they do not meet. In the
// last row 0b110 & 0b100 and 0b001 & 0b001 are both non-zero: one common bit is enough, even for a
// layer with several.
TEST(TriggerWorldTest, LayerMasksFilterPairs) {
    struct Row {
        std::uint32_t layerA, maskA, layerB, maskB;
        bool meet;
    };
    const Row rows[] = {
        {1, ~0u, 1, ~0u, true},
        {1, 2, 2, 1, true},     // each wants the other's layer
        {1, 2, 2, 2, false},    // b does not want a's layer
        {1, 0, 1, ~0u, false},  // a wants nothing
        {4, 4, 4, 4, true},
        {0b110, 0b001, 0b001, 0b100, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.layerA) + "/" + std::to_string(r.maskA) + " " + std::to_string(r.layerB) +
                     "/" + std::to_string(r.maskB));
        TriggerWorld w;
        const ColliderId a = w.add(sphereAt({0, 0, 0}));
        const ColliderId b = w.add(sphereAt({0.5f, 0, 0}));
        w.setFilter(a, r.layerA, r.maskA);
        w.setFilter(b, r.layerB, r.maskB);
        // The filters are set before the first step, so a pair that may meet gives exactly its two
        // Enter events.
        EXPECT_EQ(w.step().size(), r.meet ? 2u : 0u);
    }
}

TEST(TriggerWorldTest, TouchingCountsAsContactThroughTheBroadPhase) {
    TriggerWorld w;
    ColliderDesc box;
    // The box values are half extents: a face lies at 1, and a sphere of radius 0.5 touches it
    // with its centre at 1.5. The three spheres are more than 2 apart from one another, so only
    // pairs with the box can appear.
    box.shape = BoxShape{{0, 0, 0}, {1, 1, 1}};
    w.add(box);
    w.add(sphereAt({1.5f, 0, 0}, 0.5f));                 // face to surface
    w.add(sphereAt({0, 1.5f + 0.5f * kContactSlop, 0}, 0.5f));  // within the slop
    w.add(sphereAt({0, 0, -1.5f - 1e-3f}, 0.5f));         // a real gap
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>2", "E 2>1", "E 1>3", "E 3>1"}));
}

TEST(TriggerWorldTest, ShapeChangesTakeEffectOnNextStep) {
    TriggerWorld w;
    const ColliderId stove = w.add(sphereAt({0, 0, 0}, 0.5f));
    w.add(sphereAt({2, 0, 0}, 0.5f));
    EXPECT_TRUE(w.step().empty());
    // The sphere at x = 2 begins at 1.5. The old radius of 0.5 fell short of that, but the capsule
    // along x reaches it.
    w.setShape(stove, CapsuleShape{{0, 0, 0}, 0.5f, 3.0f, CapsuleAxis::X});
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>2", "E 2>1"}));
    // The offset puts the box from x = -4 to -2, away from the sphere.
    w.setShape(stove, BoxShape{{-3, 0, 0}, {1, 1, 1}});
    EXPECT_EQ(describe(w.step()), (Lines{"X 1>2", "X 2>1"}));
    // The negative scale also flips the shape's own offset, so the box now spans 2 to 4 and
    // overlaps the sphere's 1.5 to 2.5.
    w.setPose(stove, Pose{{0, 0, 0}, {1, 0, 0, 0}, {-1, 1, 1}});  // mirrored: the box moves to x = 3
    EXPECT_EQ(describe(w.step()), (Lines{"E 1>2", "E 2>1"}));
}

TEST(TriggerWorldTest, BadInputGivesClearErrors) {
    TriggerWorld w;
    EXPECT_THROW(w.add(sphereAt({0, 0, 0}, -1)), std::invalid_argument);
    const ColliderId a = w.add(sphereAt({0, 0, 0}));
    EXPECT_THROW(w.setShape(a, BoxShape{{0, 0, 0}, {1, -1, 1}}), std::invalid_argument);
    Pose bad = at({0, 0, 0});
    // A quaternion of length zero describes no rotation and cannot be normalised.
    bad.rotation = Quat(0, 0, 0, 0);
    EXPECT_THROW(w.setPose(a, bad), std::invalid_argument);
    // A refused update leaves the collider as it was, even when only one of two values was bad.
    EXPECT_THROW(w.setShapeAndPose(a, SphereShape{{0, 0, 0}, 2.0f}, bad), std::invalid_argument);
    EXPECT_THROW(w.setShapeAndPose(a, SphereShape{{0, 0, 0}, -2.0f}, at({4, 0, 0})), std::invalid_argument);
    EXPECT_EQ(std::get<SphereShape>(w.find(a)->desc.shape).radius, 0.5f);
    EXPECT_EQ(w.find(a)->desc.pose.position, Vec3(0, 0, 0));
    w.setShapeAndPose(a, SphereShape{{0, 0, 0}, 2.0f}, at({4, 0, 0}));
    // The world-space shape is up to date right after the call, with no step in between.
    EXPECT_EQ(std::get<Sphere>(w.find(a)->worldShape).center, Vec3(4, 0, 0));
    EXPECT_EQ(std::get<Sphere>(w.find(a)->worldShape).radius, 2.0f);

    // For an id that was never given out, the setters and user throw, while remove answers false
    // and find gives null.
    const ColliderId never{999};
    EXPECT_THROW(w.setEnabled(never, false), std::out_of_range);
    EXPECT_THROW(w.setTag(never, "x"), std::out_of_range);
    EXPECT_THROW(w.setFilter(never, 1, 1), std::out_of_range);
    EXPECT_THROW(w.user(never), std::out_of_range);
    EXPECT_THROW(w.setPose(ColliderId{}, at({0, 0, 0})), std::out_of_range);
    EXPECT_FALSE(w.remove(never));
    EXPECT_EQ(w.find(never), nullptr);
    // The add refused at the top left no collider behind.
    EXPECT_EQ(w.size(), 1u);
}

TEST(TriggerWorldTest, IdsAreNeverReused) {
    TriggerWorld w;
    const ColliderId a = w.add(sphereAt({0, 0, 0}));
    w.remove(a);
    const ColliderId b = w.add(sphereAt({0, 0, 0}));
    EXPECT_NE(a, b);
    // Ids also grow with each add, so the id order of event lists is the order of creation.
    EXPECT_LT(a, b);
    EXPECT_FALSE(w.contains(a));
    EXPECT_TRUE(w.contains(b));
}

TEST(TriggerWorldTest, EventListIsASnapshotWhileHandlersChangeTheWorld) {
    TriggerWorld w;
    const ColliderId a = w.add(sphereAt({0, 0, 0}));
    w.add(sphereAt({0.5f, 0, 0}));
    w.add(sphereAt({-0.5f, 0, 0}));
    const auto& events = w.step();
    const Lines before = describe(events);
    // The outer two spheres are exactly 1.0 apart, which still counts as touching, so there are
    // three pairs.
    ASSERT_EQ(before.size(), 6u);
    for (const TriggerEvent& e : events) {
        // A handler that removes colliders, and adds one, must not disturb the list being walked.
        if (e.self == a) w.remove(e.other);
    }
    // The text in `before` was made ahead of the changes, so comparing it with the same list shows
    // whether remove or add altered an entry.
    w.add(sphereAt({0, 0, 0}));
    EXPECT_EQ(describe(events), before);
}

}  // namespace
}  // namespace engine
