/*
 * Checks that the world position, rotation and matrix a transform caches still match its local
 * values after something above it changes. Each case builds a root > mid > leaf chain, reads
 * values so that the caches are filled, makes one change and compares the leaf with a result
 * worked out separately from the local values. Without the reads before the change a stale cache
 * could not show up. Two further tests check that a change stays within its subtree and that
 * clones follow their new parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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

// The world matrix walked from the local values, the way it was computed before it was cached.
Mat4 Walked(const Transform& t) {
    // Column vectors, so the rightmost factor acts first: scale, then rotation, then translation.
    // Another order would, for example, scale the translation too.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    // Recurses up to the root, so an ancestor's matrix ends up to the left of its descendants' and
    // is applied after them.
    return t.parent() ? Walked(*t.parent()) * local : local;
}

void ExpectNear(const Mat4& a, const Mat4& b, const std::string& trace) {
    // glm indexes the column first, so a[3] holds the translation.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << trace << " [" << c << "][" << r << "]";
}

// One edit to the chain, with the name that failure messages print.
struct Change {
    const char* name;
    std::function<void(TransformChain&, engine::World&)> apply;
};

}  // namespace

// Every kind of change above the leaf reaches the leaf's cached values, after they were read once.
TEST(TransformCache, ChangesAnywhereUpTheChainReachTheLeaf) {
    // Covers local setters, world setters, which have to convert through the parent, and
    // re-parenting with the world or the local values kept. None of them touches the leaf itself,
    // so its caches must be reached from above.
    const std::vector<Change> changes{
        {"root moved", [](TransformChain& c, engine::World&) { c.root->transform().setLocalPosition({9, 0, 0}); }},
        {"root translated", [](TransformChain& c, engine::World&) { c.root->transform().translate({0, 3, 0}); }},
        {"root turned", [](TransformChain& c, engine::World&) { c.root->transform().setLocalEulerAngles({30, 0, 10}); }},
        {"root scaled", [](TransformChain& c, engine::World&) { c.root->transform().setLocalScale({3, 1, 0.5f}); }},
        {"mid world position", [](TransformChain& c, engine::World&) { c.mid->transform().setPosition({7, 7, 7}); }},
        {"mid world rotation",
         [](TransformChain& c, engine::World&) { c.mid->transform().setRotation(math::fromEuler({0, 45, 0})); }},
        {"mid looks at", [](TransformChain& c, engine::World&) { c.mid->transform().lookAt({0, 0, -20}); }},
        {"mid re-parented, world kept",
         [](TransformChain& c, engine::World&) { c.mid->transform().setParent(&c.other->transform(), true); }},
        {"mid re-parented, local kept",
         [](TransformChain& c, engine::World&) { c.mid->transform().setParent(&c.other->transform(), false); }},
        {"mid to the root", [](TransformChain& c, engine::World&) { c.mid->transform().setParent(nullptr, false); }},
    };
    // The matrix is made only when asked for: read before the change or not, it follows it.
    for (const bool matrixRead : {false, true})
    for (const Change& change : changes) {
        SCOPED_TRACE(matrixRead ? "matrix read before" : "matrix not read before");
        // A new world for each change, so that edits do not add up and a failure points to one
        // entry.
        engine::World world;
        TransformChain c = MakeTransformChain(world);
        // Read everything first, so the caches are filled.
        (void)c.leaf->transform().position();
        (void)c.mid->transform().rotation();
        if (matrixRead) (void)c.leaf->transform().localToWorld();
        change.apply(c, world);
        const Transform& leaf = c.leaf->transform();
        const Mat4 expected = Walked(leaf);
        ExpectNear(leaf.localToWorld(), expected, change.name);
        const Vec3 p = leaf.position();
        EXPECT_NEAR(p.x, expected[3].x, 1e-4f) << change.name;
        EXPECT_NEAR(p.y, expected[3].y, 1e-4f) << change.name;
        EXPECT_NEAR(p.z, expected[3].z, 1e-4f) << change.name;
        const Quat r = leaf.rotation();
        // Built from quaternions and not taken out of the matrix: a root scaled unevenly above a
        // turned mid shears the leaf's axes, and they no longer form a plain rotation. Mid has no
        // parent in the "mid to the root" case, hence the branch.
        const Quat walked = glm::normalize(
            c.mid->transform().parent()
                ? c.mid->transform().parent()->rotation() * c.mid->transform().localRotation() * leaf.localRotation()
                : c.mid->transform().localRotation() * leaf.localRotation());
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(r, walked)), 1.0f, 1e-5f) << change.name;
    }
}

// A change to one object leaves its siblings' and parents' values alone.
TEST(TransformCache, AChangeStaysInItsOwnSubtree) {
    engine::World world;
    TransformChain c = MakeTransformChain(world);
    SceneObject& sibling = world.createObject("sibling", &c.root->transform());
    sibling.transform().setLocalPosition({0, 1, 0});
    const Vec3 siblingBefore = sibling.transform().position();
    const Vec3 rootBefore = c.root->transform().position();
    c.mid->transform().setLocalPosition({100, 0, 0});
    // Exact equality is meant here, as nothing at or above the sibling was changed.
    EXPECT_EQ(sibling.transform().position(), siblingBefore);
    EXPECT_EQ(c.root->transform().position(), rootBefore);
    // Root's 1 plus mid's 100. The leaf's own offset of 2 along x adds nothing, because mid's
    // quarter turn about y points it along z.
    EXPECT_NEAR(c.leaf->transform().position().x, 101.0f, 1e-4f);
}

// A clone starts from its template's local values, under its new parent.
TEST(TransformCache, AClonePlacedUnderAParentTakesTheParentsPose) {
    engine::World world;
    SceneObject& holder = world.createObject("holder");
    holder.transform().setLocalPosition({10, 0, 0});
    (void)holder.transform().position();
    SceneObject& original = world.createTemplate("tpl");
    original.transform().setLocalPosition({1, 0, 0});
    SceneObject& copy = world.instantiate(original, &holder.transform());
    // Holder's 10 plus the template's local 1.
    EXPECT_NEAR(copy.transform().position().x, 11.0f, 1e-5f);
    // Moves the holder after the clone's position was read: 20 + 1 = 21 shows that the clone
    // follows its parent and does not keep the pose it was created with.
    holder.transform().setLocalPosition({20, 0, 0});
    EXPECT_NEAR(copy.transform().position().x, 21.0f, 1e-5f);
}
