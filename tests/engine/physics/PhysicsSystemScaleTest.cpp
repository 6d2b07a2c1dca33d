// A few hundred colliders of every shape wandering over a restaurant-sized floor: what the components
// hear must add up, step by step, to exactly the pairs a brute-force check finds, delivered in creation
// order, and the same run twice must be heard the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TriggerProbe.h"

namespace engine::testing {
namespace {

constexpr int kCount = 300;
constexpr int kSteps = 25;
constexpr float kFloor = 22.0f;

// Walks to a new random spot on the floor now and then, turning as it goes; seeded per object.
class Wanderer : public Behaviour<Wanderer> {
public:
    std::mt19937 rng;
    void fixedUpdate() override {
        std::uniform_real_distribution<float> unit(0, 1);
        Transform& t = transform();
        if (unit(rng) < 0.3f) {
            t.setPosition({unit(rng) * kFloor, unit(rng), unit(rng) * kFloor});
        } else {
            Vec3 p = t.position();
            p.x += (unit(rng) - 0.5f) * 0.6f;
            p.z += (unit(rng) - 0.5f) * 0.6f;
            t.setPosition(p);
        }
        t.setRotation(glm::angleAxis(unit(rng) * 6.28f, Vec3(0, 1, 0)));
    }
};

std::string nameOf(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "o%03d", i);
    return buf;
}

struct FloorRun {
    Lines log;
    std::size_t maxCandidates = 0;
    std::size_t contactSteps = 0;
};

FloorRun runFloor(unsigned seed) {
    FloorRun run;
    World world;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Collider*> colliders;
    for (int i = 0; i < kCount; ++i) {
        SceneObject& o = world.createObject(nameOf(i));
        o.transform().setPosition({unit(rng) * kFloor, unit(rng), unit(rng) * kFloor});
        World::LifecycleBatch batch(world);
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: c = &o.addComponent<SphereCollider>(0.2f + 0.5f * unit(rng)); break;
            case 1: c = &o.addComponent<BoxCollider>(Vec3(0.3f + unit(rng), 0.5f, 0.3f + unit(rng))); break;
            default:
                c = &o.addComponent<CapsuleCollider>(0.2f + 0.2f * unit(rng), 0.5f + 1.5f * unit(rng),
                                                    i % 2 ? CapsuleAxis::X : CapsuleAxis::Z);
                break;
        }
        c->isTrigger = (i % 4) != 0;  // a quarter are plain actors
        o.addComponent<Wanderer>().rng.seed(seed * 1000u + static_cast<unsigned>(i));
        TriggerProbe& p = o.addComponent<TriggerProbe>();
        p.label = o.name();
        p.log = &run.log;
        colliders.push_back(c);
    }
    std::map<std::string, int> index;
    for (int i = 0; i < kCount; ++i) index[nameOf(i)] = i;

    // What the probes have told so far: directed pairs (receiver, other) in contact.
    std::set<std::pair<int, int>> heard;
    PhysicsSystem& physics = world.subsystem<PhysicsSystem>();
    std::size_t seen = 0;
    for (int s = 0; s < kSteps; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        world.step(0.02f);  // exactly one fixed step
        run.maxCandidates = std::max(run.maxCandidates, physics.triggerWorld().candidateCount());

        std::tuple<int, int, int> lastKey{-1, -1, -1};
        for (; seen < run.log.size(); ++seen) {
            const std::string& line = run.log[seen];
            const int self = index.at(line.substr(0, 4));
            const char phase = line[5];
            const int other = index.at(line.substr(7));
            const std::pair<int, int> key{self, other};
            if (phase == 'E') {
                EXPECT_TRUE(heard.insert(key).second) << line;
            } else if (phase == 'S') {
                EXPECT_TRUE(heard.count(key)) << line;
            } else {
                EXPECT_EQ(heard.erase(key), 1u) << line;
            }
            // Creation order here is the index order: by pair, then by receiver.
            const std::tuple<int, int, int> order{std::min(self, other), std::max(self, other), self};
            EXPECT_LT(lastKey, order) << line;
            lastKey = order;
        }

        std::set<std::pair<int, int>> want;
        for (int i = 0; i < kCount; ++i)
            for (int j = i + 1; j < kCount; ++j) {
                if (!colliders[i]->isTrigger && !colliders[j]->isTrigger) continue;
                if (!overlaps(colliders[i]->worldShape(), colliders[j]->worldShape())) continue;
                want.insert({i, j});
                want.insert({j, i});
            }
        EXPECT_EQ(heard, want);
        run.contactSteps += want.size() / 2;
    }
    return run;
}

TEST(PhysicsSystemScaleTest, HundredsOfCollidersHearExactlyTheirContacts) {
    const FloorRun first = runFloor(11);
    // Dense enough to mean something, and the broad phase compares few pairs of the 44850 possible.
    EXPECT_GT(first.contactSteps, static_cast<std::size_t>(kSteps) * 100);
    EXPECT_LT(first.maxCandidates, static_cast<std::size_t>(kCount) * 4);
    EXPECT_EQ(runFloor(11).log, first.log);
}

}  // namespace
}  // namespace engine::testing
