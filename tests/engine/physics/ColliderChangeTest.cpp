// The fixed steps pass over colliders that did not change since they were last placed: every way a
// collider's volume, filter or presence can change between steps must still be seen on the next one,
// however the change was made (its own transform, a parent's, a new parent, its fields, leaving and
// coming back, destruction), and what did not change must not be looked at again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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

// A stove-like trigger box on a child of `rack`, a plain sphere ("chef") next to it, touching, and a
// far-away holder to re-parent onto.
struct StoveAndChef {
    Lines log;
    World world;
    SceneObject* rack = nullptr;
    SceneObject* holder = nullptr;
    BoxCollider* stove = nullptr;
    SphereCollider* chef = nullptr;

    StoveAndChef() {
        rack = &world.createObject("rack");
        holder = &world.createObject("holder");
        holder->transform().setPosition({40, 0, 0});
        SceneObject& stoveObject = world.createObject("stove", &rack->transform());
        {
            World::LifecycleBatch batch(world);
            stove = &stoveObject.addComponent<BoxCollider>(Vec3{2, 1, 2});
            stove->isTrigger = true;
            TriggerProbe& p = stoveObject.addComponent<TriggerProbe>();
            p.label = "stove";
            p.log = &log;
        }
        chef = &addProbed<SphereCollider>(world, log, "chef", {1.4f, 0, 0}, false, 0.5f);
    }
    PhysicsSystem& physics() { return world.subsystem<PhysicsSystem>(); }
    // What the two volumes say right now, as the rules have it.
    bool shouldTouch() const {
        return stove->inSimulation() && chef->inSimulation() && (stove->isTrigger || chef->isTrigger) &&
               overlaps(stove->worldShape(), chef->worldShape());
    }
};

struct Change {
    const char* name;
    std::function<void(StoveAndChef&)> apply;
    bool touchingAfter;
};

// Between two steps, one change; the step after it must see the pair as the volumes now stand.
TEST(ColliderChangeTest, EveryKindOfChangeIsSeenOnTheNextStep) {
    const std::vector<Change> changes{
        {"nothing", [](StoveAndChef&) {}, true},
        {"the object moved", [](StoveAndChef& s) { s.stove->transform().setPosition({-5, 0, 0}); }, false},
        {"the object turned", [](StoveAndChef& s) {
             s.stove->transform().setLocalScale({3, 1, 0.2f});
             s.stove->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
         }, false},
        {"the parent moved", [](StoveAndChef& s) { s.rack->transform().setPosition({0, 0, 6}); }, false},
        {"the parent shrank", [](StoveAndChef& s) { s.rack->transform().setLocalScale({0.2f, 1, 0.2f}); }, false},
        {"the parent turned with an offset",
         [](StoveAndChef& s) {
             s.stove->transform().setLocalPosition({1, 0, 0});
             s.rack->transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
         }, false},
        {"re-parented, local pose kept",
         [](StoveAndChef& s) { s.stove->transform().setParent(&s.holder->transform(), false); }, false},
        {"re-parented, world pose kept",
         [](StoveAndChef& s) { s.stove->transform().setParent(&s.holder->transform(), true); }, true},
        {"the holder it moved under moved after",
         [](StoveAndChef& s) {
             s.stove->transform().setParent(&s.holder->transform(), true);
             s.holder->transform().setPosition({80, 0, 0});
         }, false},
        {"the size shrank", [](StoveAndChef& s) { s.stove->size = {0.4f, 1, 0.4f}; }, false},
        {"the center moved", [](StoveAndChef& s) { s.stove->center = {-3, 0, 0}; }, false},
        {"the other's radius shrank", [](StoveAndChef& s) { s.chef->radius = 0.1f; }, false},
        {"no longer a trigger", [](StoveAndChef& s) { s.stove->isTrigger = false; }, false},
        {"disabled", [](StoveAndChef& s) { s.stove->setEnabled(false); }, false},
        {"disabled, moved, enabled again",
         [](StoveAndChef& s) {
             s.stove->setEnabled(false);
             s.stove->transform().setPosition({-5, 0, 0});
             s.stove->setEnabled(true);
         }, false},
        {"parent deactivated, moved, activated again",
         [](StoveAndChef& s) {
             s.rack->setActive(false);
             s.rack->transform().setPosition({0, 0, 6});
             s.rack->setActive(true);
         }, false},
        {"disabled and enabled in place", [](StoveAndChef& s) {
             s.stove->setEnabled(false);
             s.stove->setEnabled(true);
         }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        StoveAndChef s;
        s.world.step(0.02f);
        s.world.step(0.02f);
        ASSERT_TRUE(s.physics().touching(*s.stove, *s.chef));
        change.apply(s);
        s.world.step(0.02f);
        EXPECT_EQ(s.shouldTouch(), change.touchingAfter);
        EXPECT_EQ(s.physics().touching(*s.stove, *s.chef), change.touchingAfter);
        s.log.clear();
        // And it stays so: nothing comes back from a pose or shape placed before the change.
        s.world.step(0.02f);
        EXPECT_EQ(s.physics().touching(*s.stove, *s.chef), change.touchingAfter);
        if (change.touchingAfter) {
            EXPECT_EQ(s.log, (Lines{"stove S chef", "chef S stove"}));
        } else {
            EXPECT_TRUE(s.log.empty());
        }
    }
}

// Changes that bring the pair together are seen as well, from apart.
TEST(ColliderChangeTest, ChangesThatBringThePairTogetherEnterOnTheNextStep) {
    const std::vector<Change> changes{
        {"the parent moved back", [](StoveAndChef& s) { s.rack->transform().setPosition({0, 0, 0}); }, true},
        {"the size grew", [](StoveAndChef& s) { s.stove->size = {2, 1, 30}; }, true},
        {"re-parented next to it",
         [](StoveAndChef& s) {
             s.holder->transform().setPosition({0, 0, 0});
             s.stove->transform().setParent(&s.holder->transform(), false);
         }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        StoveAndChef s;
        s.rack->transform().setPosition({0, 0, 6});
        s.world.step(0.02f);
        s.world.step(0.02f);
        ASSERT_FALSE(s.physics().touching(*s.stove, *s.chef));
        s.log.clear();
        change.apply(s);
        s.world.step(0.02f);
        EXPECT_TRUE(s.shouldTouch());
        EXPECT_EQ(s.log, (Lines{"stove E chef", "chef E stove"}));
    }
}

// A destroyed collider is gone for good, and a new one made in its place (possibly where the old one
// lived in memory) starts afresh instead of taking over its record.
TEST(ColliderChangeTest, ADestroyedColliderIsNotMistakenForItsSuccessor) {
    StoveAndChef s;
    s.world.step(0.02f);
    ASSERT_TRUE(s.physics().touching(*s.stove, *s.chef));
    s.world.destroy(s.stove->sceneObject());
    s.world.step(0.02f);  // destroyed at the end of this frame: the chef hears its exit then
    EXPECT_EQ(s.physics().contactsOf(*s.chef).size(), 0u);
    s.log.clear();
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = s.world.createObject("stove" + std::to_string(i));
        o.transform().setPosition({i % 2 ? 1.0f : 9.0f, 0, 0});
        World::LifecycleBatch batch(s.world);
        auto& box = o.addComponent<BoxCollider>(Vec3{2, 1, 2});
        box.isTrigger = true;
    }
    s.world.step(0.02f);
    std::vector<std::string> names;
    for (Collider* c : s.physics().contactsOf(*s.chef)) names.push_back(c->sceneObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"stove1", "stove3"}));
}

// What stands still costs a step nothing: only colliders whose volume changed are looked at again.
TEST(ColliderChangeTest, OnlyWhatChangedIsLookedAtAgain) {
    Lines log;
    World world;
    SceneObject& rack = world.createObject("rack");
    std::vector<BoxCollider*> spots;
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = world.createObject("spot" + std::to_string(i), i < 3 ? &rack.transform() : nullptr);
        o.transform().setPosition({static_cast<float>(3 * i), 0, 0});
        World::LifecycleBatch batch(world);
        BoxCollider& c = o.addComponent<BoxCollider>();
        c.isTrigger = true;
        spots.push_back(&c);
    }
    SphereCollider& walker = addProbed<SphereCollider>(world, log, "walker", {0, 0, 0}, false, 0.4f);
    world.step(0.02f);
    const TriggerWorld& triggers = world.subsystem<PhysicsSystem>().triggerWorld();
    EXPECT_EQ(triggers.changedCount(), 13u);  // all new
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 0u);
    // Set to where it already is: its world pose is read again, but the volume did not change.
    walker.transform().setPosition({0, 0, 0});
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 0u);
    // A sphere turned in place keeps its volume; a box turned does not.
    walker.transform().setRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 0u);
    spots[5]->transform().setRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 1u);
    walker.transform().setPosition({3, 0, 0});
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 1u);
    EXPECT_EQ(log, (Lines{"walker E spot0", "walker S spot0", "walker S spot0", "walker S spot0", "walker S spot0",
                          "walker X spot0", "walker E spot1"}));
    rack.transform().setPosition({0, 0, 1});  // carries three spots
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 3u);
    spots[7]->size = {2, 2, 2};
    world.step(0.02f);
    EXPECT_EQ(triggers.changedCount(), 1u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A callback that unloads the scene frees colliders while the step's other events still name them:
// those are dropped, and the survivor hears each freed one's exit once.
TEST(ColliderChangeTest, CollidersFreedByACallbackHearAndAreNamedNoMore) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    world.registerScene(1, "room", [&](World& w, engine::Scene&) {
        addProbed<BoxCollider>(w, log, "chairA", {0, 0, 0}, true, Vec3(1, 1, 1));
        addProbed<BoxCollider>(w, log, "chairB", {0.5f, 0, 0}, true, Vec3(1, 1, 1));
    });
    world.registerScene(2, "empty", [](World&, engine::Scene&) {});
    world.loadSceneNow(1);
    SphereCollider& guest = addProbed<SphereCollider>(world, log, "guest", {5, 0, 0}, false, 0.5f);
    world.dontDestroyOnLoad(guest.sceneObject());
    world.step(0.02f);
    log.clear();
    bool unloaded = false;
    guest.sceneObject().getComponent<TriggerProbe>()->react = [&](TriggerPhase phase, Collider&) {
        if (phase != TriggerPhase::Enter || unloaded) return;
        unloaded = true;
        world.loadSceneNow(2);
    };
    guest.transform().setPosition({0.2f, 0, 0});
    world.step(0.02f);
    // The unload comes in the guest's enter from chairA; the step's later events, about chairB, are
    // not delivered: chairB is gone by then.
    EXPECT_EQ(log, (Lines{"chairA S chairB", "chairB S chairA", "chairA E guest", "guest E chairA", "guest X chairA",
                          "chairA destroyed", "guest X chairB", "chairB destroyed"}));
    log.clear();
    world.step(0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.subsystem<PhysicsSystem>().colliderCount(), 1u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// The steps ask hasShape instead of building the shape: it must agree with localShape on every field.
TEST(ColliderChangeTest, HasShapeAgreesWithLocalShapeOnEveryField) {
    struct Edit {
        const char* name;
        std::function<Collider&(World&)> make;
        std::function<void(Collider&)> edit;
    };
    auto box = [](World& w) -> Collider& { return w.createObject("b").addComponent<BoxCollider>(Vec3{1, 2, 3}); };
    auto ball = [](World& w) -> Collider& { return w.createObject("s").addComponent<SphereCollider>(0.5f); };
    auto pill = [](World& w) -> Collider& {
        return w.createObject("c").addComponent<CapsuleCollider>(0.3f, 1.8f, CapsuleAxis::Y);
    };
    const std::vector<Edit> edits{
        {"box size x", box, [](Collider& c) { static_cast<BoxCollider&>(c).size.x = 1.5f; }},
        {"box size z", box, [](Collider& c) { static_cast<BoxCollider&>(c).size.z = 0; }},
        {"box center", box, [](Collider& c) { static_cast<BoxCollider&>(c).center.y = 0.1f; }},
        {"sphere radius", ball, [](Collider& c) { static_cast<SphereCollider&>(c).radius = 0.6f; }},
        {"sphere center", ball, [](Collider& c) { static_cast<SphereCollider&>(c).center.x = -1; }},
        {"capsule radius", pill, [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 0.2f; }},
        {"capsule height", pill, [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 2; }},
        {"capsule axis", pill, [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = CapsuleAxis::Z; }},
        {"capsule center", pill, [](Collider& c) { static_cast<CapsuleCollider&>(c).center.z = 4; }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        World world;
        Collider& c = e.make(world);
        const ColliderShape before = c.localShape();
        EXPECT_TRUE(c.hasShape(before));
        e.edit(c);
        EXPECT_FALSE(c.hasShape(before));
        EXPECT_TRUE(c.hasShape(c.localShape()));
    }
    // A shape of another kind is never the collider's, whatever its numbers.
    World world;
    EXPECT_FALSE(box(world).hasShape(SphereShape{}));
    EXPECT_FALSE(ball(world).hasShape(CapsuleShape{{0, 0, 0}, 0.5f, 0.0f, CapsuleAxis::Y}));
    EXPECT_FALSE(pill(world).hasShape(BoxShape{}));
}

}  // namespace
}  // namespace engine::testing
