#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/TransformChain.h"

using engine::Mat4;
using engine::Quat;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
namespace math = engine::math;

namespace {

// What a reader keeps: the version it noted and the world values it read right after.
struct Seen {
    std::uint64_t version;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Mat4 matrix;
};

Seen Look(const Transform& t) {
    const std::uint64_t version = t.worldVersion();
    return {version, t.position(), t.rotation(), t.lossyScale(), t.localToWorld()};
}

bool SameValues(const Seen& a, const Seen& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale && a.matrix == b.matrix;
}

}  // namespace

// Every change that can move the leaf in the world moves its version on, however far up it is made and
// whether or not the transforms between were read since.
TEST(TransformVersion, EveryChangeAtOrAboveTheLeafCounts) {
    struct Change {
        const char* name;
        std::function<void(TransformChain&)> apply;
    };
    const std::vector<Change> changes{
        {"leaf moved", [](TransformChain& t) { t.leaf->transform().setLocalPosition({5, 0, 0}); }},
        {"leaf turned", [](TransformChain& t) { t.leaf->transform().setLocalEulerAngles({0, 10, 0}); }},
        {"leaf scaled", [](TransformChain& t) { t.leaf->transform().setLocalScale({1, 2, 1}); }},
        {"leaf world position", [](TransformChain& t) { t.leaf->transform().setPosition({0, 0, 9}); }},
        {"leaf looks at", [](TransformChain& t) { t.leaf->transform().lookAt({0, 0, -20}); }},
        {"root moved", [](TransformChain& t) { t.root->transform().setLocalPosition({9, 0, 0}); }},
        {"root scaled", [](TransformChain& t) { t.root->transform().setLocalScale({3, 1, 0.5f}); }},
        {"mid turned", [](TransformChain& t) { t.mid->transform().setRotation(math::fromEuler({0, 45, 0})); }},
        {"mid re-parented, world kept", [](TransformChain& t) { t.mid->transform().setParent(&t.other->transform(), true); }},
        {"mid re-parented, local kept",
         [](TransformChain& t) { t.mid->transform().setParent(&t.other->transform(), false); }},
        {"mid to the root", [](TransformChain& t) { t.mid->transform().setParent(nullptr, false); }},
        {"leaf re-parented", [](TransformChain& t) { t.leaf->transform().setParent(&t.other->transform(), false); }},
        // Two changes up the chain, the parent read in between but the leaf not: the second walk stops
        // at the stale mid, and the leaf must still tell.
        {"root moved twice, root read between",
         [](TransformChain& t) {
             t.root->transform().setLocalPosition({9, 0, 0});
             (void)t.root->transform().position();
             t.root->transform().setLocalPosition({8, 0, 0});
         }},
    };
    for (const Change& change : changes) {
        engine::World world;
        TransformChain t = MakeTransformChain(world);
        const Seen before = Look(t.leaf->transform());
        change.apply(t);
        EXPECT_NE(t.leaf->transform().worldVersion(), before.version) << change.name;
    }
}

// Changes elsewhere leave the version alone: readers can skip what did not move.
TEST(TransformVersion, ChangesOutsideTheChainLeaveItAlone) {
    engine::World world;
    TransformChain t = MakeTransformChain(world);
    SceneObject& sibling = world.createObject("sibling", &t.mid->transform());
    const Seen leaf = Look(t.leaf->transform());
    const Seen root = Look(t.root->transform());
    sibling.transform().setLocalPosition({0, 1, 0});
    t.other->transform().setLocalPosition({7, 7, 7});
    (void)t.leaf->transform().position();
    EXPECT_EQ(t.leaf->transform().worldVersion(), leaf.version);
    EXPECT_EQ(t.root->transform().worldVersion(), root.version);
}

// The promise itself, over random edits and reads of a small tree: while a transform's version reads as a
// reader noted it, its world values are bit for bit the ones the reader saw.
TEST(TransformVersion, AnUnchangedVersionMeansUnchangedWorldValues) {
    engine::World world;
    std::vector<Transform*> nodes;
    for (int i = 0; i < 6; ++i) {
        Transform* parent = i == 0 ? nullptr : nodes[static_cast<std::size_t>((i - 1) / 2)];
        nodes.push_back(&world.createObject("n" + std::to_string(i), parent).transform());
    }
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::array<Seen, 6> seen{};
    for (std::size_t i = 0; i < nodes.size(); ++i) seen[i] = Look(*nodes[i]);
    int unchanged = 0;
    int changed = 0;
    for (int step = 0; step < 4000; ++step) {
        Transform& n = *nodes[pick(rng)];
        switch (rng() % 7) {
            case 0: n.setLocalPosition({value(rng), value(rng), value(rng)}); break;
            case 1: n.setLocalEulerAngles({value(rng) * 30, value(rng) * 30, 0}); break;
            case 2: n.setLocalScale({1 + std::abs(value(rng)), 1, 1}); break;
            case 3: n.setParent(rng() % 4 ? nodes[pick(rng)] : nullptr, rng() % 2 == 0); break;
            case 4: (void)n.position(); break;  // someone else reads, which refreshes the cache
            default: {
                const std::size_t i = pick(rng);
                if (nodes[i]->worldVersion() == seen[i].version) {
                    ++unchanged;
                    const Seen now = Look(*nodes[i]);
                    ASSERT_TRUE(SameValues(now, seen[i])) << "node " << i << " at step " << step;
                } else {
                    ++changed;
                    seen[i] = Look(*nodes[i]);
                }
            }
        }
    }
    // Both branches were taken often enough to mean something.
    EXPECT_GT(unchanged, 100);
    EXPECT_GT(changed, 100);
}
