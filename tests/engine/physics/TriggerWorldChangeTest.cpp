// Steps where only a few colliders changed keep the contacts of the others as they were: whatever
// changed (pose, shape, filter, group, being enabled, added or removed), the contacts and events must be
// those of a check of every pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Overlap.h"
#include "engine/physics/TriggerWorld.h"
#include "tests/engine/physics/EveryPair.h"

namespace engine {
namespace {

using Pairs = ColliderPairs;

Pairs eventPairs(const std::vector<TriggerEvent>& events, TriggerPhase phase) {
    Pairs out;
    for (const TriggerEvent& e : events)
        if (e.phase == phase) out.insert(std::minmax(e.self.value, e.other.value));
    return out;
}

struct Floor {
    std::mt19937 rng{41};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Pose pose() {
        return Pose{{uniform(0, 12), 0, uniform(0, 12)}, glm::angleAxis(uniform(0, 6.28f), Vec3(0, 1, 0)), {1, 1, 1}};
    }
    ColliderShape shape() {
        switch (rng() % 3) {
            case 0: return SphereShape{{0, 0, 0}, uniform(0.2f, 0.9f)};
            case 1: return BoxShape{{0, 0, 0}, {uniform(0.2f, 0.9f), 0.5f, uniform(0.2f, 0.9f)}};
            default: return CapsuleShape{{0, 0, 0}, uniform(0.2f, 0.5f), uniform(0.6f, 2.0f), CapsuleAxis::X};
        }
    }
    ColliderDesc desc() {
        ColliderDesc d;
        d.shape = shape();
        d.pose = pose();
        // Plain ones (layer 1) meet triggers only; triggers (layer 2) meet all, as the physics system sets.
        const bool trigger = rng() % 2 == 0;
        d.layer = trigger ? 2u : 1u;
        d.mask = trigger ? 3u : 2u;
        d.group = rng() % 8 == 0 ? 1 + rng() % 3 : 0;
        return d;
    }
};

// A floor where a handful change per step, now and then many at once, checked against every pair. The
// kinds of change drawn from are `kinds` (digits of the switch below), so some runs see only moves.
void checkAgainstEveryPair(const std::string& kinds) {
    Floor floor;
    TriggerWorld w;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 120; ++i) ids.push_back(w.add(floor.desc()));
    Pairs previous;
    int fewSteps = 0;
    std::size_t contacts = 0;
    for (int step = 0; step < 150; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int changes = step % 25 == 24 ? 80 : 1 + static_cast<int>(floor.rng() % 6);
        for (int k = 0; k < changes; ++k) {
            const ColliderId id = ids[floor.rng() % ids.size()];
            if (!w.contains(id)) continue;
            switch (kinds[floor.rng() % kinds.size()]) {
                case '0': w.setPose(id, floor.pose()); break;
                case '1': w.setShape(id, floor.shape()); break;
                case '2': w.setEnabled(id, !w.find(id)->desc.enabled); break;
                case '3': {
                    const bool trigger = floor.rng() % 2 == 0;
                    w.setFilter(id, trigger ? 2u : 1u, trigger ? 3u : 2u);
                    break;
                }
                case '4': w.setGroup(id, floor.rng() % 3); break;
                case '5':
                    // Off and on again, somewhere else or in place.
                    w.setEnabled(id, false);
                    if (floor.rng() % 2) w.setPose(id, floor.pose());
                    w.setEnabled(id, true);
                    break;
                case '6':
                    if (floor.rng() % 4 == 0) w.remove(id);
                    break;
                default: ids.push_back(w.add(floor.desc())); break;
            }
        }
        const std::vector<TriggerEvent>& events = w.step();
        std::size_t enabled = 0;
        for (ColliderId id : ids) enabled += w.contains(id) && w.find(id)->desc.enabled ? 1 : 0;
        if (w.changedCount() <= TriggerWorld::fewChangedLimit(enabled)) ++fewSteps;
        const Pairs now = EveryPair(w, ids);
        contacts += now.size();
        ASSERT_EQ(w.contactCount(), now.size());
        for (const auto& [lo, hi] : now) ASSERT_TRUE(w.touching(ColliderId{lo}, ColliderId{hi}));
        Pairs enters, stays, exits;
        for (const auto& p : now) (previous.count(p) ? stays : enters).insert(p);
        // A side that was removed or switched off hears nothing, so a pair that both sides left is silent.
        auto hears = [&w](std::uint64_t id) { return w.contains(ColliderId{id}) && w.find(ColliderId{id})->desc.enabled; };
        for (const auto& p : previous)
            if (!now.count(p) && (hears(p.first) || hears(p.second))) exits.insert(p);
        EXPECT_EQ(eventPairs(events, TriggerPhase::Enter), enters);
        EXPECT_EQ(eventPairs(events, TriggerPhase::Stay), stays);
        EXPECT_EQ(eventPairs(events, TriggerPhase::Exit), exits);
        previous = now;
    }
    // Most steps took the path for few changes, and the floor was crowded enough to mean something.
    EXPECT_GT(fewSteps, 125);
    EXPECT_GT(contacts, 150u * 20u);
}

TEST(TriggerWorldChangeTest, FewChangesPerStepMatchEveryPair) {
    struct Mix {
        const char* name;
        const char* kinds;
    };
    for (const Mix& mix : {Mix{"moves", "01"}, Mix{"moves and removals", "00016"}, Mix{"moves and additions", "00017"},
                           Mix{"everything", "0001234567"}}) {
        SCOPED_TRACE(mix.name);
        checkAgainstEveryPair(mix.kinds);
    }
}

// One pair in contact and one change between two steps: the contact after it is what the volumes say.
TEST(TriggerWorldChangeTest, AKeptContactEndsWhenEitherSideChanges) {
    struct Row {
        const char* name;
        void (*apply)(TriggerWorld&, ColliderId a, ColliderId b);
        bool touching;
    };
    auto sphereAt = [](float x) {
        ColliderDesc d;
        d.shape = SphereShape{{0, 0, 0}, 0.5f};
        d.pose.position = {x, 0, 0};
        return d;
    };
    const Row rows[] = {
        {"nothing", [](TriggerWorld&, ColliderId, ColliderId) {}, true},
        {"moved apart", [](TriggerWorld& w, ColliderId a, ColliderId) { w.setPose(a, Pose{{-3, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}); }, false},
        {"shrunk", [](TriggerWorld& w, ColliderId, ColliderId b) { w.setShape(b, SphereShape{{0, 0, 0}, 0.1f}); }, false},
        {"filtered out", [](TriggerWorld& w, ColliderId a, ColliderId) { w.setFilter(a, 1u, 4u); }, false},
        {"same group", [](TriggerWorld& w, ColliderId a, ColliderId b) {
             w.setGroup(a, 5);
             w.setGroup(b, 5);
         }, false},
        {"off and on in place", [](TriggerWorld& w, ColliderId a, ColliderId) {
             w.setEnabled(a, false);
             w.setEnabled(a, true);
         }, true},
        {"removed", [](TriggerWorld& w, ColliderId a, ColliderId) { w.remove(a); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TriggerWorld w;
        const ColliderId a = w.add(sphereAt(0));
        const ColliderId b = w.add(sphereAt(0.8f));
        w.add(sphereAt(10));  // a bystander that never changes
        w.step();
        w.step();
        ASSERT_TRUE(w.touching(a, b));
        row.apply(w, a, b);
        w.step();
        EXPECT_EQ(w.touching(a, b), row.touching);
        w.step();
        EXPECT_EQ(w.touching(a, b), row.touching);
    }
}

// A collider switched off for a step and on again with nothing else changed meets again.
TEST(TriggerWorldChangeTest, SwitchedOffForAStepAndOnAgainMeetsAgain) {
    TriggerWorld w;
    ColliderDesc d;
    const ColliderId a = w.add(d);
    d.pose.position = {0.8f, 0, 0};
    const ColliderId b = w.add(d);
    w.step();
    w.setEnabled(a, false);
    w.step();
    EXPECT_FALSE(w.touching(a, b));
    w.setEnabled(a, true);
    const auto& events = w.step();
    EXPECT_TRUE(w.touching(a, b));
    EXPECT_EQ(eventPairs(events, TriggerPhase::Enter), (Pairs{{a.value, b.value}}));
}

}  // namespace
}  // namespace engine
