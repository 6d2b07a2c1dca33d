/*
 * Fills pools of cloned effect templates in a small in-memory world and checks which clone each
 * request hands out, when a pool grows and when a request gets nothing. Most tests describe their
 * pools as setups, let the fixture load a scene built from them, and then call the pooling
 * component directly, comparing the pointers it returns with the entries of the pool's own list.
 * The pools are filled when the component wakes, so the pool data has to be in place before the
 * scene builder or lifecycle batch that holds back waking ends. Probe components on the templates
 * count life-cycle calls, and the recent log, which is shared between worlds, shows whether a
 * refusal was reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/util/ObjectPooling.h"

using engine::SceneObject;

namespace {

// Stands in for an effect: counts its life-cycle calls.
class EffectProbe : public engine::Behaviour<EffectProbe> {
public:
    // Each clone carries its own counters, so a test can tell a clone that was woken once and
    // enabled twice from two different clones.
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

// An effect that plays for a few frames and then deactivates itself, the way pooled effects return.
class SelfEndingEffect : public engine::Behaviour<SelfEndingEffect> {
public:
    // Number of frames the effect stays active after being enabled; set it on the template before
    // the pool makes its clones.
    int frames = 2;
    // Starting the routine here rather than in start() makes every reuse play again, because a
    // reused clone is enabled anew but not started anew.
    void onEnable() override { startRoutine(play()); }
    engine::Routine play() {
        for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
        // Switching off its own object is all it takes to become free; the effect never calls the
        // pool.
        sceneObject().setActive(false);
    }
};

// Asks for an effect on its first frame; it is created before the pooling component, so its Start runs
// first.
class FirstFrameCaller : public engine::Behaviour<FirstFrameCaller> {
public:
    SceneObject* got = nullptr;
    // Tells a start that has not run yet from one that ran and got nothing, since got is null in
    // both cases.
    bool asked = false;
    void start() override {
        asked = true;
        if (ObjectPooling* pooling = ObjectPooling::instance.get()) got = pooling->GetPooledObject("Poof");
    }
};

// One pool as a test describes it. The amount counts clones per template, so two templates with
// amount 2 give four clones. Growth is on unless a test turns it off.
struct PoolSetup {
    std::vector<std::string> templates;
    int amount = 0;
    bool shouldExpand = true;
};

// The world owns every object here; the raw pointers only observe, and a test that destroys an
// object must stop using its pointer.
struct ObjectPoolingTest : ::testing::Test {
    engine::World world;
    ObjectPooling* pooling = nullptr;
    FirstFrameCaller* caller = nullptr;

    void SetUp() override {
        engine::Log::setEcho(false);
        // Drops messages left by earlier tests, so a later search of the log finds only what this
        // test caused.
        engine::Log::clearRecent();
    }
    void TearDown() override { engine::Log::setEcho(true); }

    SceneObject& effectTemplate(const std::string& name) {
        // Pools that name the same effect share one template, so their clones differ only in which
        // pool holds them.
        for (SceneObject* t : templates)
            if (t->name() == name) return *t;
        SceneObject& t = world.createTemplate(name);
        t.addComponent<EffectProbe>();
        // The child exists to show that cloning copies the whole hierarchy and not just the root
        // object.
        world.createTemplate(name + " Sparks", &t.transform());
        templates.push_back(&t);
        return t;
    }

    // Builds the restaurant-like scene: a caller first, then the pooling object with the given pools.
    void build(const std::vector<PoolSetup>& setups) {
        // The setups are captured by value because the world keeps the builder, which must not
        // depend on the caller's temporary list.
        world.registerScene(1, "Restaurant", [this, setups](engine::World& w, engine::Scene&) {
            caller = &w.createObject("Caller").addComponent<FirstFrameCaller>();
            SceneObject& holder = w.createObject("ObjectPooling");
            // The component is added before its pools are known. That works because waking waits
            // until the builder has returned, by which time the loop below has filled Pools.
            pooling = &holder.addComponent<ObjectPooling>();
            for (const PoolSetup& setup : setups) {
                Pool pool;
                for (const std::string& name : setup.templates) pool.objectsToPool.emplace_back(&effectTemplate(name));
                pool.amountToPool = setup.amount;
                pool.shouldExpand = setup.shouldExpand;
                pooling->Pools.push_back(pool);
            }
        });
        world.loadSceneNow(1);
    }

    // Reads each clone's own flag, not its state in the hierarchy. Each reference is followed
    // unchecked, so every clone must still be alive.
    static std::vector<bool> activeFlags(const Pool& pool) {
        std::vector<bool> flags;
        for (const auto& ref : pool.pooledObjects) flags.push_back(ref->activeSelf());
        return flags;
    }

    std::vector<SceneObject*> templates;
};

}  // namespace

TEST_F(ObjectPoolingTest, PoolsAreFilledWhenTheComponentWakes) {
    build({{{"Poof"}, 3}});
    ASSERT_EQ(ObjectPooling::instance.get(), pooling);

    // No frame has run yet.
    const Pool& pool = pooling->Pools[0];
    // The builder never sets this name; it is taken from the template while the pool is being
    // filled.
    EXPECT_EQ(pool.poolName, "Poof");
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    ASSERT_TRUE(pool.parent.get());
    EXPECT_EQ(pool.parent->sceneObject().name(), "Poof Pool");
    EXPECT_EQ(pool.parent->parent(), &pooling->transform());
    for (const auto& ref : pool.pooledObjects) {
        ASSERT_TRUE(ref.get());
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->name(), "Poof");
        EXPECT_EQ(ref->transform().parent(), pool.parent.get());
        EXPECT_NE(ref->findChild("Poof Sparks"), nullptr) << "the whole template is copied";
        // A stored copy has not played: its life cycle waits until it is handed out.
        EXPECT_EQ(ref->getComponent<EffectProbe>()->enables, 0);
    }
    // Only direct children count: three clones, while each clone's Sparks child sits one level
    // deeper.
    EXPECT_EQ(pool.parent->childCount(), 3u);

    SceneObject* obj = pooling->GetPooledObject("Poof");
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->activeInHierarchy());
    // No frame was stepped, so waking and enabling happen inside the request itself.
    EXPECT_EQ(obj->getComponent<EffectProbe>()->awakes, 1);
    EXPECT_EQ(obj->getComponent<EffectProbe>()->enables, 1);
}

TEST_F(ObjectPoolingTest, ACallerOnTheFirstFrameAlreadyGetsAnObject) {
    build({{{"Poof"}, 1}});
    // Loading the scene wakes the components but starts none of them. The caller's start comes
    // first in the next step, so the pools must not wait for the pooling component's own start.
    ASSERT_FALSE(caller->asked);
    world.step(1.0f / 60);
    ASSERT_TRUE(caller->asked);
    ASSERT_NE(caller->got, nullptr);
    EXPECT_EQ(caller->got, pooling->Pools[0].pooledObjects[0].get());
    EXPECT_TRUE(caller->got->activeSelf());
}

TEST_F(ObjectPoolingTest, GetAndReturnCyclesHandOutTheEarliestFreeClone) {
    build({{{"Poof"}, 3}});
    const Pool& pool = pooling->Pools[0];
    SceneObject* a = pooling->GetPooledObject("Poof");
    SceneObject* b = pooling->GetPooledObject("Poof");
    SceneObject* c = pooling->GetPooledObject("Poof");
    EXPECT_EQ(a, pool.pooledObjects[0].get());
    EXPECT_EQ(b, pool.pooledObjects[1].get());
    EXPECT_EQ(c, pool.pooledObjects[2].get());
    EXPECT_EQ(activeFlags(pool), (std::vector<bool>{true, true, true}));

    // The last clone becomes free before the first: the first is still handed out first.
    pooling->ReturnToPool(*c);
    pooling->ReturnToPool(*a);
    EXPECT_EQ(activeFlags(pool), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(a->transform().parent(), pool.parent.get()) << "a returned clone stays under its holder";
    EXPECT_EQ(pooling->GetPooledObject("Poof"), a);
    // The search begins at the front again: a is taken, b was never returned, so c is the next
    // free one.
    EXPECT_EQ(pooling->GetPooledObject("Poof"), c);
    EXPECT_EQ(pool.pooledObjects.size(), 3u) << "no growth while clones were free";

    // Becoming inactive by itself frees a clone just as well.
    b->setActive(false);
    EXPECT_EQ(pooling->GetPooledObject("Poof"), b);

    // Reused clones are enabled again, never woken twice.
    const EffectProbe* probe = a->getComponent<EffectProbe>();
    EXPECT_EQ(probe->awakes, 1);
    // Handed out twice and returned once, which gives two enables and one disable.
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(ObjectPoolingTest, GrowthFollowsTheExpandFlag) {
    struct Case {
        const char* what;
        int amount;
        bool shouldExpand;
        int requests;
        int expectedServed;
        std::size_t expectedSize;
    };
    // Served requests are the clones in stock plus, for a growing pool, one new clone per extra
    // request. With 2 in stock and 6 requests, 4 are added and the size is 6; the fixed pool with
    // 2 serves 2 of 4 and stays at 2.
    const std::vector<Case> cases = {
        {"third request grows a pool of two", 2, true, 3, 3, 3},
        {"every extra request adds one", 2, true, 6, 6, 6},
        {"an empty growing pool grows from nothing", 0, true, 2, 2, 2},
        {"a fixed pool serves only its clones", 2, false, 4, 2, 2},
        {"an empty fixed pool serves nothing", 0, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World caseWorld;
        engine::Log::clearRecent();
        SceneObject& effect = caseWorld.createTemplate("Poof");
        effect.setActive(false);  // an inactive template still gives active objects
        ObjectPooling* p = nullptr;
        {
            // Holds back waking until the closing brace, so the pool pushed below is already there
            // when the component fills its pools.
            engine::World::LifecycleBatch batch(caseWorld);
            p = &caseWorld.createObject("ObjectPooling").addComponent<ObjectPooling>();
            Pool pool;
            pool.objectsToPool.emplace_back(&effect);
            pool.amountToPool = c.amount;
            pool.shouldExpand = c.shouldExpand;
            p->Pools.push_back(pool);
        }
        std::vector<SceneObject*> served;
        for (int i = 0; i < c.requests; ++i)
            if (SceneObject* o = p->GetPooledObject("Poof")) served.push_back(o);
        EXPECT_EQ(static_cast<int>(served.size()), c.expectedServed);
        const Pool& pool = p->Pools[0];
        ASSERT_EQ(pool.pooledObjects.size(), c.expectedSize);
        // Nothing is returned during the requests, so the request at index i must have received
        // the clone at index i.
        for (std::size_t i = 0; i < served.size(); ++i) {
            EXPECT_EQ(served[i], pool.pooledObjects[i].get()) << "grown objects are appended in order";
            EXPECT_TRUE(served[i]->activeInHierarchy());
            EXPECT_EQ(served[i]->transform().parent(), pool.parent.get());
        }
        // The warning has to appear exactly when some request was refused; a pool that grows stays
        // silent.
        EXPECT_EQ(engine::Log::contains("may not grow"), c.expectedServed < c.requests);
    }
}

TEST_F(ObjectPoolingTest, AFullFixedPoolPassesToTheNextPoolOfTheSameName) {
    build({{{"Poof"}, 1, false}, {{"Poof"}, 1, false}, {{"StarPoof"}, 1, false}});
    SceneObject* first = pooling->GetPooledObject("Poof");
    SceneObject* second = pooling->GetPooledObject("Poof");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, pooling->Pools[0].pooledObjects[0].get());
    EXPECT_EQ(second, pooling->Pools[1].pooledObjects[0].get());

    // Both full and fixed: none, with a warning, while the other name is untouched.
    EXPECT_EQ(pooling->GetPooledObject("Poof"), nullptr);
    EXPECT_TRUE(engine::Log::contains("Object pool \"Poof\" has no free object and may not grow"));
    EXPECT_FALSE(pooling->Pools[2].pooledObjects[0]->activeSelf());

    // Freeing the second pool's clone serves the next request from it.
    second->setActive(false);
    EXPECT_EQ(pooling->GetPooledObject("Poof"), second);
}

TEST_F(ObjectPoolingTest, AnUnknownNameGivesNoneAndChangesNothing) {
    build({{{"Poof"}, 2}, {{"MoneyDollarbillBlast"}, 1}});
    // Names must match exactly: a different case, a trailing space or the name of the holder
    // object finds no pool.
    const std::vector<std::string> unknown = {"Smoke", "poof", "Poof ", "", "Poof Pool"};
    for (const std::string& name : unknown) {
        SCOPED_TRACE(name);
        engine::Log::clearRecent();
        EXPECT_EQ(pooling->GetPooledObject(name), nullptr);
        EXPECT_TRUE(engine::Log::contains("No object pool is named \"" + name + "\""));
    }
    for (const Pool& pool : pooling->Pools) {
        SCOPED_TRACE(pool.poolName);
        for (bool active : activeFlags(pool)) EXPECT_FALSE(active);
    }
    // Both pools may grow, so a mistaken match that added a clone would show in these sizes.
    EXPECT_EQ(pooling->Pools[0].pooledObjects.size(), 2u);
    EXPECT_EQ(pooling->Pools[1].pooledObjects.size(), 1u);
}

TEST_F(ObjectPoolingTest, WithSeveralTemplatesTheLastNamesThePoolAndGrowthCopiesTheFirst) {
    build({{{"Poof", "StarPoof"}, 2}});
    const Pool& pool = pooling->Pools[0];
    ASSERT_EQ(pool.pooledObjects.size(), 4u);
    EXPECT_EQ(pool.poolName, "StarPoof");
    EXPECT_EQ(pool.parent->sceneObject().name(), "StarPoof Pool");
    const std::vector<std::string> names{"Poof", "Poof", "StarPoof", "StarPoof"};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(pool.pooledObjects[i]->name(), names[i]) << i;
    // Each template gets its own holder object, while the pool's parent refers to the last one
    // made.
    EXPECT_NE(pooling->transform().find("Poof Pool"), nullptr);
    EXPECT_NE(pooling->transform().find("StarPoof Pool"), nullptr);

    EXPECT_EQ(pooling->GetPooledObject("Poof"), nullptr) << "the first template's name no longer serves";
    // Uses up all four stored clones, so that the next request has to grow the pool.
    for (int i = 0; i < 4; ++i) ASSERT_NE(pooling->GetPooledObject("StarPoof"), nullptr);
    SceneObject* grown = pooling->GetPooledObject("StarPoof");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->name(), "Poof");
    EXPECT_EQ(grown->transform().parent(), pool.parent.get());
}

TEST_F(ObjectPoolingTest, SelfEndingEffectsAreReusedAfterTheyPlayed) {
    SceneObject& blast = world.createTemplate("MoneyDollarbillBlast");
    blast.addComponent<SelfEndingEffect>().frames = 3;
    {
        engine::World::LifecycleBatch batch(world);
        pooling = &world.createObject("ObjectPooling").addComponent<ObjectPooling>();
        Pool pool;
        pool.objectsToPool.emplace_back(&blast);
        pool.amountToPool = 1;
        pool.shouldExpand = false;
        pooling->Pools.push_back(pool);
    }
    SceneObject* first = pooling->GetPooledObject("MoneyDollarbillBlast");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pooling->GetPooledObject("MoneyDollarbillBlast"), nullptr) << "still playing";
    // The routine began when the clone was enabled and waits for three frames, so the third step
    // switches it off.
    for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
    EXPECT_FALSE(first->activeSelf()) << "the effect ended by itself";
    EXPECT_EQ(pooling->GetPooledObject("MoneyDollarbillBlast"), first);
}

TEST_F(ObjectPoolingTest, DestroyedClonesAreSkippedAndTheInstanceClearsWithTheComponent) {
    build({{{"Poof"}, 2, false}});
    world.destroy(*pooling->Pools[0].pooledObjects[0].get());
    world.step(1.0f / 60);
    SceneObject* obj = pooling->GetPooledObject("Poof");
    // The destroyed clone keeps its place in the list, so the survivor is still at index 1. The
    // pool is fixed, so the lost clone is not replaced and the next request gets nothing.
    EXPECT_EQ(obj, pooling->Pools[0].pooledObjects[1].get());
    EXPECT_EQ(pooling->GetPooledObject("Poof"), nullptr);

    world.destroy(pooling->sceneObject());
    world.step(1.0f / 60);
    EXPECT_EQ(ObjectPooling::instance.get(), nullptr);
}

TEST_F(ObjectPoolingTest, TheLastWokenComponentIsTheInstance) {
    build({{{"Poof"}, 1}});
    // Added outside a batch, so it wakes at once and takes over the instance without a step.
    ObjectPooling& second = world.createObject("Second").addComponent<ObjectPooling>();
    EXPECT_EQ(ObjectPooling::instance.get(), &second);
    EXPECT_EQ(second.GetPooledObject("Poof"), nullptr) << "the second one has no pools";
    EXPECT_NE(pooling->GetPooledObject("Poof"), nullptr);
}

TEST_F(ObjectPoolingTest, FreeMeansTheClonesOwnFlagOff) {
    build({{{"Poof"}, 2, false}});
    SceneObject* inUse = pooling->GetPooledObject("Poof");
    ASSERT_NE(inUse, nullptr);
    // With the pooling object hidden every clone is inactive in the hierarchy, yet one is still in use.
    pooling->sceneObject().setActive(false);
    ASSERT_FALSE(inUse->activeInHierarchy());
    SceneObject* other = pooling->GetPooledObject("Poof");
    // Judged by the hierarchy, the first clone would look free and be handed out twice; its own
    // flag is still on, so the second is chosen.
    EXPECT_EQ(other, pooling->Pools[0].pooledObjects[1].get());
    EXPECT_EQ(pooling->GetPooledObject("Poof"), nullptr);
}
