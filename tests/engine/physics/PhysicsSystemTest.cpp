// Trigger callbacks delivered to components: the enter / stay / exit sequence over fixed steps, time
// scale 0, every way a collider can leave a contact, callbacks that destroy or deactivate, order of
// delivery, scene unloads, clones and bad sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TriggerProbe.h"

namespace engine::testing {
namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

// New log lines since the last call.
struct LogReader {
    Lines& log;
    std::size_t seen = 0;
    Lines next() {
        Lines out(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end());
        seen = log.size();
        return out;
    }
};

TriggerProbe& probeOf(Collider& c) { return *c.sceneObject().getComponent<TriggerProbe>(); }

TEST(PhysicsSystemTest, EnterStayExitAsAnActorWalksThroughATrigger) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    BoxCollider& chair = addProbed<BoxCollider>(world, log, "chair", {0, 0, 0}, true, Vec3(2, 2, 2));
    SphereCollider& customer = addProbed<SphereCollider>(world, log, "customer", {-3.05f, 0, 0}, false, 0.5f);
    StepMover& mover = customer.sceneObject().addComponent<StepMover>();
    mover.startX = -3.05f;
    mover.stepX = 0.1f;  // x = -3.05 + 0.1 n: first touch at n = 16 (x = -1.45), last at n = 45 (x = 1.45)

    // Frames of 1/60 s run zero, one or two fixed steps each; the sequence must follow the steps.
    std::vector<int> enterSteps, staySteps, exitSteps;
    probeOf(customer).react = [&](TriggerPhase phase, Collider& other) {
        EXPECT_EQ(&other, &chair);
        const int n = mover.steps;
        (phase == TriggerPhase::Enter ? enterSteps : phase == TriggerPhase::Stay ? staySteps : exitSteps).push_back(n);
    };
    while (mover.steps < 60) world.step(1.0f / 60);

    EXPECT_EQ(enterSteps, std::vector<int>{16});
    std::vector<int> wantStays;
    for (int n = 17; n <= 45; ++n) wantStays.push_back(n);
    EXPECT_EQ(staySteps, wantStays);
    EXPECT_EQ(exitSteps, std::vector<int>{46});

    // Both sides heard the same story, the chair first (it was created first).
    Lines want = {"chair E customer", "customer E chair"};
    for (int n = 17; n <= 45; ++n) want.insert(want.end(), {"chair S customer", "customer S chair"});
    want.insert(want.end(), {"chair X customer", "customer X chair"});
    EXPECT_EQ(log, want);
    EXPECT_FALSE(probeOf(chair).outsideFixedStep);
    EXPECT_FALSE(probeOf(customer).outsideFixedStep);
    EXPECT_EQ(world.subsystem<PhysicsSystem>().stepCount(), static_cast<std::uint64_t>(mover.steps));
}

TEST(PhysicsSystemTest, CollidersOutOfTheSimulationAreNotReadByTheStepsAndComeBackWhole) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    addProbed<BoxCollider>(world, log, "chair", {0, 0, 0}, true, Vec3(2, 2, 2));
    std::vector<SphereCollider*> gone;
    for (int i = 0; i < 30; ++i)
        gone.push_back(&addProbed<SphereCollider>(world, log, "left" + std::to_string(i), {20.0f + i, 0, 0}, false, 0.5f));
    SphereCollider& customer = addProbed<SphereCollider>(world, log, "customer", {10, 0, 0}, false, 0.5f);
    world.step(kStep);
    PhysicsSystem& physics = world.subsystem<PhysicsSystem>();
    EXPECT_EQ(physics.syncingCount(), 32u);
    for (SphereCollider* c : gone) c->sceneObject().setActive(false);
    customer.setEnabled(false);
    world.step(kStep);  // switched off once here, then left alone
    EXPECT_EQ(physics.syncingCount(), 1u);
    EXPECT_EQ(physics.colliderCount(), 32u);
    read.next();

    // Moved while out, then back: the next step reads where it is now.
    customer.transform().setPosition({0, 0, 0});
    customer.setEnabled(true);
    EXPECT_EQ(physics.syncingCount(), 2u);
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"chair E customer", "customer E chair"}));
    gone.front()->transform().setPosition({0, 0, 0});
    gone.front()->sceneObject().setActive(true);
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"chair E left0", "left0 E chair", "chair S customer", "customer S chair"}));
}

TEST(PhysicsSystemTest, NothingHappensWhileTimeScaleIsZero) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    addProbed<BoxCollider>(world, log, "stove", {0, 0, 0}, true, Vec3(1, 1, 1));
    SphereCollider& chef = addProbed<SphereCollider>(world, log, "chef", {5, 0, 0}, false, 0.25f);
    world.step(kStep);
    const std::uint64_t stepsBefore = world.subsystem<PhysicsSystem>().stepCount();

    world.time().timeScale = 0;
    chef.transform().setPosition({0, 0, 0});  // walks in...
    for (int i = 0; i < 50; ++i) world.step(kStep);
    chef.transform().setPosition({5, 0, 0});  // ...out and in again
    world.step(kStep);
    chef.transform().setPosition({0.2f, 0, 0});
    for (int i = 0; i < 50; ++i) world.step(kStep);
    EXPECT_TRUE(read.next().empty());
    EXPECT_EQ(world.subsystem<PhysicsSystem>().stepCount(), stepsBefore);

    world.time().timeScale = 1;
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"stove E chef", "chef E stove"}));

    world.time().timeScale = 0;
    chef.transform().setPosition({5, 0, 0});
    for (int i = 0; i < 10; ++i) world.step(kStep);
    EXPECT_TRUE(read.next().empty());  // the exit waits for the next fixed step
    world.time().timeScale = 1;
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"stove X chef", "chef X stove"}));
}

// The chair (a trigger, child of a room) is touched by a customer; then the chair leaves in some way
// between two frames. Only the customer hears about it, once.
TEST(PhysicsSystemTest, EveryWayOfLeavingEndsTheContactOnce) {
    struct Row {
        std::string name;
        std::function<void(World&, BoxCollider& chair)> leave;
        Lines leavingFrame;  // lines of the frame in which the chair leaves
        bool exitOutsideFixedStep;
    };
    const Lines stays = {"customer S chair", "chair S customer"};  // the customer is older
    auto withStays = [&](Lines tail) {
        Lines l = stays;
        l.insert(l.end(), tail.begin(), tail.end());
        return l;
    };
    const std::vector<Row> rows = {
        {"object deactivated", [](World&, BoxCollider& c) { c.sceneObject().setActive(false); },
         {"customer X chair"}, false},
        {"collider disabled", [](World&, BoxCollider& c) { c.setEnabled(false); }, {"customer X chair"}, false},
        {"parent deactivated",
         [](World&, BoxCollider& c) { c.transform().parent()->sceneObject().setActive(false); },
         {"customer X chair"}, false},
        // Destruction happens at the end of the frame, after that frame's fixed step.
        {"object destroyed", [](World& w, BoxCollider& c) { w.destroy(c.sceneObject()); },
         withStays({"customer X chair", "chair destroyed"}), true},
        {"parent destroyed", [](World& w, BoxCollider& c) { w.destroy(c.transform().parent()->sceneObject()); },
         withStays({"customer X chair", "chair destroyed"}), true},
        {"collider component destroyed", [](World& w, BoxCollider& c) { w.destroy(c); },
         withStays({"customer X chair"}), true},
        {"deactivated, then destroyed in the same frame",
         [](World& w, BoxCollider& c) {
             c.sceneObject().setActive(false);
             w.destroy(c.sceneObject());
         },
         {"customer X chair", "chair destroyed"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Lines log;  // outlives the world: probes write to it when they are destroyed
        World world;
        LogReader read{log};
        SphereCollider& customer = addProbed<SphereCollider>(world, log, "customer", {0.5f, 0, 0}, false, 0.5f);
        SceneObject& room = world.createObject("room");
        BoxCollider& chair = addProbed<BoxCollider>(world, log, "chair", {0, 0, 0}, true, Vec3(1, 1, 1));
        chair.sceneObject().setTag("foodPos");
        chair.transform().setParent(&room.transform());
        world.step(kStep);
        ASSERT_EQ(read.next(), (Lines{"customer E chair", "chair E customer"}));

        // The exit must still show who left.
        bool sawTag = false;
        probeOf(customer).react = [&](TriggerPhase phase, Collider& other) {
            if (phase == TriggerPhase::Exit) sawTag = other.sceneObject().compareTag("foodPos");
        };
        row.leave(world, chair);
        world.step(kStep);
        EXPECT_EQ(read.next(), row.leavingFrame);
        EXPECT_TRUE(sawTag);
        EXPECT_EQ(probeOf(customer).outsideFixedStep, row.exitOutsideFixedStep);
        for (int i = 0; i < 5; ++i) world.step(kStep);
        EXPECT_TRUE(read.next().empty());
        EXPECT_TRUE(world.subsystem<PhysicsSystem>().contactsOf(customer).empty());
    }
}

TEST(PhysicsSystemTest, LeavingAndComingBackBetweenStepsChangesNothing) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    addProbed<SphereCollider>(world, log, "customer", {0.5f, 0, 0}, false, 0.5f);
    BoxCollider& chair = addProbed<BoxCollider>(world, log, "chair", {0, 0, 0}, true, Vec3(1, 1, 1));
    world.step(kStep);
    read.next();
    chair.sceneObject().setActive(false);
    chair.sceneObject().setActive(true);
    chair.setEnabled(false);
    chair.setEnabled(true);
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"customer S chair", "chair S customer"}));

    // Away for a whole step, and back: a new contact, heard by both.
    chair.sceneObject().setActive(false);
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"customer X chair"}));
    chair.sceneObject().setActive(true);
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"customer E chair", "chair E customer"}));
}

TEST(PhysicsSystemTest, CallbackDestroyingTheOtherObject) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    SphereCollider& waiter = addProbed<SphereCollider>(world, log, "waiter", {-2, 0, 0}, false, 0.5f);
    BoxCollider& dish = addProbed<BoxCollider>(world, log, "dish", {0, 0, 0}, true, Vec3(0.5f, 0.5f, 0.5f));
    addProbed<BoxCollider>(world, log, "spare", {0, 0.1f, 0}, true, Vec3(0.5f, 0.5f, 0.5f));
    probeOf(waiter).react = [&](TriggerPhase phase, Collider& other) {
        if (phase == TriggerPhase::Enter) world.destroy(other.sceneObject());
    };
    Ref<Collider> dishRef(dish);
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"dish E spare", "spare E dish"}));

    waiter.transform().setPosition({0, 0, 0});
    world.step(kStep);
    // Destruction waits for the end of the frame, so the dish still hears its enter in this step;
    // then both go, and the waiter (the survivor) hears the exits.
    EXPECT_EQ(read.next(), (Lines{"waiter E dish", "dish E waiter", "waiter E spare", "spare E waiter", "dish S spare",
                                  "spare S dish", "waiter X dish", "dish destroyed", "waiter X spare",
                                  "spare destroyed"}));
    EXPECT_FALSE(dishRef);
    for (int i = 0; i < 3; ++i) world.step(kStep);
    EXPECT_TRUE(read.next().empty());
    EXPECT_EQ(world.subsystem<PhysicsSystem>().colliderCount(), 1u);
}

TEST(PhysicsSystemTest, CallbackDeactivatingObjectsMidDelivery) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    // Four triggers on one spot; the first to hear deactivates the third one and its own second probe.
    BoxCollider& a = addProbed<BoxCollider>(world, log, "a", {0, 0, 0}, true, Vec3(1, 1, 1));
    TriggerProbe& aSecond = a.sceneObject().addComponent<TriggerProbe>();
    aSecond.label = "a#2";
    aSecond.log = &log;
    addProbed<BoxCollider>(world, log, "b", {0, 0, 0}, true, Vec3(1, 1, 1));
    BoxCollider& c = addProbed<BoxCollider>(world, log, "c", {0, 0, 0}, true, Vec3(1, 1, 1));
    addProbed<BoxCollider>(world, log, "d", {0, 0, 0}, true, Vec3(1, 1, 1));
    probeOf(a).react = [&](TriggerPhase phase, Collider&) {
        if (phase != TriggerPhase::Enter) return;
        c.sceneObject().setActive(false);
        aSecond.setEnabled(false);
    };
    world.step(kStep);
    // c's own callbacks are skipped once it is inactive; the others still hear about c this step.
    EXPECT_EQ(read.next(), (Lines{"a E b", "b E a", "a E c", "a E d", "d E a", "b E c", "b E d", "d E b", "d E c"}));
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"a S b", "b S a", "a X c", "a S d", "d S a", "b X c", "b S d", "d S b", "d X c"}));
}

TEST(PhysicsSystemTest, CallbackDeactivatingItsOwnObjectStopsItsDeliveries) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    BoxCollider& actor = addProbed<BoxCollider>(world, log, "actor", {0, 0, 0}, false, Vec3(1, 1, 1));
    TriggerProbe& second = actor.sceneObject().addComponent<TriggerProbe>();
    second.label = "actor#2";
    second.log = &log;
    addProbed<SphereCollider>(world, log, "spot", {0, 0, 0}, true, 0.5f);
    addProbed<SphereCollider>(world, log, "door", {0.2f, 0, 0}, true, 0.5f);
    probeOf(actor).react = [&](TriggerPhase, Collider& other) {
        if (other.sceneObject().name() == "spot") actor.sceneObject().setActive(false);
    };
    world.step(kStep);
    // Inactive after its first callback: its second probe and its pair with the door stay silent on
    // its side; the others still hear it this step and its exit the next.
    EXPECT_EQ(read.next(), (Lines{"actor E spot", "spot E actor", "door E actor", "spot E door", "door E spot"}));
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"spot X actor", "door X actor", "spot S door", "door S spot"}));
}

TEST(PhysicsSystemTest, DeliveryFollowsCreationOrderNotEnableOrder) {
    auto run = [] {
        Lines log;  // outlives the world: probes write to it when they are destroyed
        World world;
        std::vector<SceneObject*> objects;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            SceneObject& o = world.createObject(name);
            // a and b start inactive, so their colliders are enabled last (b before a).
            if (o.name() == "a" || o.name() == "b") o.setActive(false);
            World::LifecycleBatch batch(world);
            TriggerProbe& p = o.addComponent<TriggerProbe>();  // attached before the collider
            p.label = name;
            p.log = &log;
            o.addComponent<SphereCollider>(1.0f).isTrigger = true;
            objects.push_back(&o);
        }
        TriggerProbe& late = objects[0]->addComponent<TriggerProbe>();
        late.label = "a#2";
        late.log = &log;
        world.step(kStep);
        objects[1]->setActive(true);
        objects[0]->setActive(true);
        world.step(kStep);
        return Lines(log);
    };
    const Lines first = run();
    Lines want;
    const std::string names = "abcde";
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const std::string lo(1, names[i]);
            const std::string hi(1, names[j]);
            if (i >= 2) want.push_back(lo + " S " + hi);  // c, d, e met in the first step
            if (i < 2) want.insert(want.end(), {lo + " E " + hi});
            if (i == 0) want.push_back("a#2 E " + hi);
            want.push_back(hi + (i >= 2 ? " S " : " E ") + lo);
        }
    // The first step only had c, d and e.
    Lines firstStep = {"c E d", "d E c", "c E e", "e E c", "d E e", "e E d"};
    firstStep.insert(firstStep.end(), want.begin(), want.end());
    EXPECT_EQ(first, firstStep);
    EXPECT_EQ(run(), first);  // and the same again
}

TEST(PhysicsSystemTest, PlainCollidersNeverMeetEachOtherNorTheirOwnObject) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    SphereCollider& a = addProbed<SphereCollider>(world, log, "a", {0, 0, 0}, false, 1.0f);
    SphereCollider& b = addProbed<SphereCollider>(world, log, "b", {0.5f, 0, 0}, false, 1.0f);
    // A trigger on a's own object: overlaps a, but belongs to it.
    a.sceneObject().addComponent<BoxCollider>(Vec3(1, 1, 1)).isTrigger = true;
    world.step(kStep);
    // Only the pair (a's trigger, b); a hears it once, through its trigger.
    EXPECT_EQ(log, (Lines{"b E a", "a E b"}));
    PhysicsSystem& physics = world.subsystem<PhysicsSystem>();
    EXPECT_FALSE(physics.touching(a, b));
    EXPECT_TRUE(physics.touching(*a.sceneObject().getComponent<BoxCollider>(), b));
    EXPECT_EQ(physics.colliderCount(), 3u);

    // Turning b into a trigger makes the plain pair meet as well.
    log.clear();
    b.isTrigger = true;
    world.step(kStep);
    EXPECT_EQ(log, (Lines{"a E b", "b E a", "b S a", "a S b"}));
}

TEST(PhysicsSystemTest, PersistentSurvivorHearsExitsWhenTheSceneUnloads) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    world.registerScene(1, "restaurant", [&](World& w, Scene&) {
        addProbed<BoxCollider>(w, log, "chair", {0, 0, 0}, true, Vec3(1, 1, 1));
    });
    world.loadSceneNow(1);
    SphereCollider& guest = addProbed<SphereCollider>(world, log, "guest", {0, 0, 0}, false, 0.5f);
    world.dontDestroyOnLoad(guest.sceneObject());
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"chair E guest", "guest E chair"}));

    world.loadSceneNow(1);
    EXPECT_EQ(read.next(), (Lines{"guest X chair", "chair destroyed"}));
    world.step(kStep);
    // The new chair is younger than the guest.
    EXPECT_EQ(read.next(), (Lines{"guest E chair", "chair E guest"}));
    EXPECT_EQ(world.subsystem<PhysicsSystem>().colliderCount(), 2u);
}

TEST(PhysicsSystemTest, TemplatesTakeNoPartAndClonesDo) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    SceneObject& tmpl = world.createTemplate("customer");
    SphereCollider& tmplCollider = tmpl.addComponent<SphereCollider>(0.5f);
    TriggerProbe& tmplProbe = tmpl.addComponent<TriggerProbe>();
    tmplProbe.label = "customer";
    tmplProbe.log = &log;
    addProbed<BoxCollider>(world, log, "queueSpot", {0, 0, 0}, true, Vec3(1, 1, 1));
    world.step(kStep);
    EXPECT_TRUE(read.next().empty());  // the template sits at the spot but is no part of the world
    EXPECT_FALSE(tmplCollider.inSimulation());

    SceneObject& clone = world.instantiate(tmpl, Vec3(0.3f, 0, 0), Quat(1, 0, 0, 0));
    SphereCollider* cloned = clone.getComponent<SphereCollider>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_GT(cloned->creationOrder(), tmplCollider.creationOrder());
    EXPECT_EQ(cloned->radius, 0.5f);
    EXPECT_TRUE(cloned->inSimulation());
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"queueSpot E customer", "customer E queueSpot"}));
    EXPECT_EQ(world.subsystem<PhysicsSystem>().colliderCount(), 2u);
}

TEST(PhysicsSystemTest, BadSizesAreLoggedOnceAndTakeNoPart) {
    Lines log;  // outlives the world: probes write to it when they are destroyed
    World world;
    LogReader read{log};
    Log::clearRecent();
    addProbed<BoxCollider>(world, log, "counter", {0, 0, 0}, true, Vec3(1, 1, 1));
    SphereCollider& broken = addProbed<SphereCollider>(world, log, "broken", {0, 0, 0}, false, 0.5f);
    world.step(kStep);
    ASSERT_EQ(read.next().size(), 2u);

    broken.radius = -1;
    for (int i = 0; i < 5; ++i) world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"counter X broken"}));  // treated like leaving
    int logged = 0;
    for (const std::string& line : Log::recent())
        if (line.find("Collider on 'broken' takes no part in contacts") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);

    broken.transform().setPosition({std::nanf(""), 0, 0});
    broken.radius = 0.5f;
    world.step(kStep);
    EXPECT_TRUE(read.next().empty());
    broken.transform().setPosition({0, 0, 0});
    world.step(kStep);
    EXPECT_EQ(read.next(), (Lines{"counter E broken", "broken E counter"}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Listens for entries only, through a base class of its own.
class EnterListener : public Behaviour<EnterListener> {
public:
    Lines* log = nullptr;
    void onTriggerEnter(Collider& other) override { log->push_back("enter " + other.sceneObject().name()); }
};
class StayListenerBase : public Behaviour<StayListenerBase> {
public:
    Lines* log = nullptr;
    void onTriggerStay(Collider& other) override { log->push_back("stay " + other.sceneObject().name()); }
};
class DerivedStayListener : public Behaviour<DerivedStayListener, StayListenerBase> {};

TEST(PhysicsSystemTest, EachComponentHearsThePhasesItListensFor) {
    EXPECT_EQ(EnterListener().triggerHooks(), Component::kTriggerEnter);
    EXPECT_EQ(DerivedStayListener().triggerHooks(), Component::kTriggerStay) << "an override in a base counts";
    EXPECT_EQ(TriggerProbe().triggerHooks(), Component::kTriggerEnter | Component::kTriggerStay | Component::kTriggerExit);
    EXPECT_EQ(StepMover().triggerHooks(), 0u);

    Lines log;
    World world;
    addProbed<BoxCollider>(world, log, "chair", {0, 0, 0}, true, Vec3(2, 2, 2));
    SceneObject& guest = world.createObject("guest");
    guest.transform().setPosition({0.5f, 0, 0});
    guest.addComponent<SphereCollider>(0.5f);
    guest.addComponent<EnterListener>().log = &log;
    guest.addComponent<DerivedStayListener>().log = &log;
    for (int i = 0; i < 3; ++i) world.step(kStep);
    guest.setActive(false);
    world.step(kStep);
    EXPECT_EQ(log, (Lines{"chair E guest", "enter chair", "chair S guest", "stay chair", "chair S guest", "stay chair",
                          "chair X guest"}));
}

}  // namespace
}  // namespace engine::testing
