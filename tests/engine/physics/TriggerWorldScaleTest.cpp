// A few hundred colliders of every shape moving about: the world's contacts and events must match a
// brute-force check of every pair, equal inputs must give equal events whatever the call order, and the
// broad phase's work must stay proportional to the number of colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/Overlap.h"
#include "engine/physics/TriggerWorld.h"
#include "tests/engine/physics/EveryPair.h"

namespace engine {
namespace {

struct Crowd {
    std::mt19937 rng;
    std::vector<ColliderDesc> descs;

    explicit Crowd(unsigned seed, int count) : rng(seed) {
        for (int i = 0; i < count; ++i) {
            ColliderDesc d;
            switch (i % 3) {
                case 0: d.shape = SphereShape{{0, 0, 0}, uniform(0.1f, 0.8f)}; break;
                case 1: d.shape = BoxShape{{0, 0, 0}, {uniform(0.1f, 0.8f), uniform(0.1f, 0.8f), uniform(0.1f, 0.8f)}}; break;
                default: d.shape = CapsuleShape{{0, 0, 0}, uniform(0.1f, 0.5f), uniform(0.5f, 2.0f), CapsuleAxis::Y}; break;
            }
            d.pose = randomPose();
            descs.push_back(d);
        }
    }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Pose randomPose() {
        // A flat floor like the restaurant's, with queue rows along z at a few fixed x positions.
        const float x = (rng() % 4 == 0) ? 2.0f * static_cast<float>(rng() % 3) : uniform(0, 25);
        const float yaw = uniform(0, 360);
        return Pose{{x, uniform(0, 1), uniform(0, 25)},
                    glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(uniform(-30, 30)), Vec3(1, 0, 0)),
                    {1, 1, 1}};
    }
};

using PairSet = ColliderPairs;

// Checks one step's contacts and events against every pair, given the contacts of the previous step.
void checkStep(const TriggerWorld& w, const std::vector<ColliderId>& ids, const std::vector<TriggerEvent>& events,
               const PairSet& previous, const PairSet& now) {
    ASSERT_EQ(w.contactCount(), now.size());
    for (const auto& [lo, hi] : now) ASSERT_TRUE(w.touching(ColliderId{lo}, ColliderId{hi}));

    PairSet enters, stays, exits;
    for (const TriggerEvent& e : events) {
        ASSERT_NE(e.self, e.other);
        const auto key = std::minmax(e.self.value, e.other.value);
        PairSet& bucket = e.phase == TriggerPhase::Enter ? enters : e.phase == TriggerPhase::Stay ? stays : exits;
        bucket.insert({key.first, key.second});
    }
    EXPECT_EQ(events.size(), 2 * (enters.size() + stays.size() + exits.size()));
    PairSet wantEnters, wantStays, wantExits;
    for (const auto& p : now) (previous.count(p) ? wantStays : wantEnters).insert(p);
    for (const auto& p : previous)
        if (!now.count(p)) wantExits.insert(p);
    EXPECT_EQ(enters, wantEnters);
    EXPECT_EQ(stays, wantStays);
    EXPECT_EQ(exits, wantExits);

    // Sorted by pair, then by receiver.
    auto key = [](const TriggerEvent& e) {
        return std::make_tuple(std::min(e.self, e.other), std::max(e.self, e.other), e.self);
    };
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [&](const TriggerEvent& a, const TriggerEvent& b) { return key(a) < key(b); }));
}

TEST(TriggerWorldScaleTest, MatchesBruteForceOverManySteps) {
    Crowd scene(7, 360);
    TriggerWorld w;
    std::vector<ColliderId> ids;
    for (const auto& d : scene.descs) ids.push_back(w.add(d));

    PairSet previous;
    std::size_t totalContacts = 0;
    for (int stepIndex = 0; stepIndex < 12; ++stepIndex) {
        SCOPED_TRACE("step " + std::to_string(stepIndex));
        // Move a third of the colliders each step.
        for (std::size_t i = stepIndex % 3; i < ids.size(); i += 3) w.setPose(ids[i], scene.randomPose());
        const auto& events = w.step();
        const PairSet now = EveryPair(w, ids);
        totalContacts += now.size();
        checkStep(w, ids, events, previous, now);
        previous = now;
    }
    // The scene must be dense enough for the check to mean something.
    EXPECT_GT(totalContacts, 12u * 50u);
}

TEST(TriggerWorldScaleTest, MatchesBruteForceWithRoomSizedAndPointColliders) {
    // Room-sized triggers span many strips of the broad phase, long counters span a few, points none;
    // every pair must still be found exactly once.
    Crowd scene(21, 240);
    for (int i = 0; i < 6; ++i) {
        ColliderDesc room;
        room.shape = BoxShape{{0, 0, 0}, {scene.uniform(4, 12), 1, scene.uniform(4, 12)}};
        room.pose = scene.randomPose();
        scene.descs.push_back(room);
        ColliderDesc counter;
        counter.shape = CapsuleShape{{0, 0, 0}, 0.3f, scene.uniform(4, 9), CapsuleAxis::Z};
        counter.pose = scene.randomPose();
        scene.descs.push_back(counter);
    }
    for (int i = 0; i < 30; ++i) {
        ColliderDesc point;
        point.shape = SphereShape{{0, 0, 0}, 0.0f};
        point.pose = scene.randomPose();
        scene.descs.push_back(point);
    }
    TriggerWorld w;
    std::vector<ColliderId> ids;
    for (const auto& d : scene.descs) ids.push_back(w.add(d));
    PairSet previous;
    for (int stepIndex = 0; stepIndex < 8; ++stepIndex) {
        SCOPED_TRACE("step " + std::to_string(stepIndex));
        for (std::size_t i = stepIndex % 2; i < ids.size(); i += 2) w.setPose(ids[i], scene.randomPose());
        const auto& events = w.step();
        const PairSet now = EveryPair(w, ids);
        checkStep(w, ids, events, previous, now);
        previous = now;
    }
}

ColliderDesc ball(const Vec3& at) {
    ColliderDesc d;
    d.shape = SphereShape{{0, 0, 0}, 0.5f};
    d.pose.position = at;
    return d;
}

TEST(TriggerWorldScaleTest, BroadPhaseWorkGrowsWithCollidersNotPairs) {
    struct Row {
        const char* name;
        int count;
    };
    for (const Row& r : {Row{"100", 100}, Row{"400", 400}, Row{"1600", 1600}}) {
        SCOPED_TRACE(r.name);
        // A floor that grows with the crowd, so each collider has about as many neighbours.
        const float side = 2.0f * std::sqrt(static_cast<float>(r.count));
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> along(0, side);
        TriggerWorld w;
        for (int i = 0; i < r.count; ++i) w.add(ball({along(rng), 0.5f, along(rng)}));
        w.step();
        ASSERT_GT(w.contactCount(), static_cast<std::size_t>(r.count) / 10);  // a crowd, not a void
        // A single-axis sweep would compare about n * sqrt(n) / 4 pairs here (400 per collider at 1600).
        EXPECT_LE(w.candidateCount(), 3u * static_cast<std::size_t>(r.count));
    }

    // A queue row along z: all colliders share x and y, so only the z axis can tell them apart.
    TriggerWorld row;
    for (int i = 0; i < 400; ++i)
        row.add(ball({3, 0, 1.2f * static_cast<float>(i)}));
    row.step();
    EXPECT_EQ(row.contactCount(), 0u);
    EXPECT_EQ(row.candidateCount(), 0u);
}

// Runs the same script on a fresh world; `reversed` applies each step's updates in the opposite order.
std::vector<TriggerEvent> runScript(bool reversed) {
    Crowd scene(99, 240);
    TriggerWorld w;
    std::vector<ColliderId> ids;
    for (const auto& d : scene.descs) ids.push_back(w.add(d));
    std::mt19937 script(5);
    std::vector<TriggerEvent> all;
    for (int s = 0; s < 15; ++s) {
        struct Op {
            std::size_t index;
            int kind;  // 0 move, 1 disable, 2 enable, 3 remove
            Pose pose;
        };
        std::vector<Op> ops;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const unsigned roll = script() % 20;
            if (roll < 6) ops.push_back({i, 0, scene.randomPose()});
            else if (roll == 6) ops.push_back({i, 1, {}});
            else if (roll == 7) ops.push_back({i, 2, {}});
            else if (roll == 8 && s > 5) ops.push_back({i, 3, {}});
        }
        if (reversed) std::reverse(ops.begin(), ops.end());
        for (const Op& op : ops) {
            if (!w.contains(ids[op.index])) continue;
            switch (op.kind) {
                case 0: w.setPose(ids[op.index], op.pose); break;
                case 1: w.setEnabled(ids[op.index], false); break;
                case 2: w.setEnabled(ids[op.index], true); break;
                default: w.remove(ids[op.index]); break;
            }
        }
        const auto& events = w.step();
        all.insert(all.end(), events.begin(), events.end());
    }
    return all;
}

bool sameEvents(const std::vector<TriggerEvent>& a, const std::vector<TriggerEvent>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        return x.phase == y.phase && x.self == y.self && x.other == y.other && x.otherLeft == y.otherLeft;
    });
}

TEST(TriggerWorldScaleTest, DeterministicWhateverTheCallOrder) {
    const auto first = runScript(false);
    const auto again = runScript(false);
    const auto reversed = runScript(true);
    ASSERT_GT(first.size(), 500u);
    EXPECT_TRUE(sameEvents(first, again));
    EXPECT_TRUE(sameEvents(first, reversed));
    // The script removes and disables colliders mid-contact, so one-sided exits must have happened.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const TriggerEvent& e) { return e.otherLeft; }));
}

}  // namespace
}  // namespace engine
