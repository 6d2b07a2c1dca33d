/*
 * Builds a playable kitchen in code and lets a test drive it frame by frame. The KitchenWorld
 * constructor turns an Options value into the global data record, then creates scene objects,
 * wires them to each other and bakes the walkable surface. Tests then buy chefs, place orders and
 * step the world until a condition holds. Dishes that reach the counter come back through a static
 * event into setDown. That event and the global record are shared by the whole process, so two
 * live KitchenWorld objects would influence each other.
 */
#pragma once
// A tiny kitchen for the chef tests: a floor with a walkable surface, stoves in a row at the back (each a
// trigger on its own object, with cook and food spots and a smoke effect), a counter with trigger spots
// tagged "foodPos" in front, a chef template (agent, sphere collider, five level models with animators,
// status canvas with the two images, carry spot), dish templates and a menu, the order queue, the chef
// manager and the HUD registry with the two chef buttons. Frames are 1/64 s so that cook timers step in
// exact binary fractions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/MyUiManager.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/OrderManager.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"

namespace cheftest {

// 0.25 s is exactly 16 of these frames, so adding frames up in a float gathers no rounding error.
constexpr float kFrame = 1.0f / 64.0f;
using State = Chef::ChefState;

inline const engine::Vec3 kSpawn{0, 0, 0};
inline const engine::Vec3 kMergeEnd{4, 0, 0};
constexpr float kStoveRowZ = -3.6f;  // cook spots
constexpr float kCounterZ = 3.0f;

// Tests fill this with designated initializers, which C++ requires in declaration order, so
// reordering the fields breaks their compilation.
struct Options {
    std::uint64_t seed = 1;
    // Stoves unlocked at the start. The record stores the index of the last one, so 4 here becomes
    // currKitchenStoves 3.
    int stoves = 1;
    int counterPositions = 3;
    // Saved chefs per level; the record counts as started (no free first chef) unless firstStart.
    std::vector<int32_t> savedChefs{0, 0, 0, 0, 0};
    bool firstStart = false;
    int32_t currChefAmount = 2;
    // Cook time per dish index (seconds), cookTimeAdust, walking speed per chef level.
    std::vector<float> cookTimes{1, 2, 3, 4, 5};
    float cookTimeAdust = 1;
    std::vector<float> chefSpeeds{3, 3.5f, 4, 4.5f, 5};
    // chefLevelRequired of each menu dish, in menu order; dish i gets index i + 1.
    std::vector<int> dishLevels{1, 2, 3};
    int chefModels = 5;
    // When false, chefTemplate stays null and the manager's chefPrefab is left unset.
    bool withTemplate = true;
    // When false there is no camera either, since buildUi creates it, and ui, addButton,
    // mergeButton and camera stay null.
    bool withUi = true;
    // Offset of each counter spot's trigger from the spot itself (authored rounding).
    engine::Vec3 foodTriggerOffset{0.0f};
    // Build the expansion too: `expansionStoves` stoves in its list (the first `stoves` unlocked).
    bool withExpansion = false;
    // Used only with withExpansion. The larger of this and `stoves` is built, so a value below
    // `stoves` has no effect.
    int expansionStoves = 0;
    bool expansionBeforeManager = false;
    // The record arrives only after the scene is built (its awake steps run without it).
    bool recordAfterBuild = false;
};

// Animator graph shared by all the level models. The Cook and Carry states have no exits of their
// own and are left just through any-state transitions, so a chef that has carried a dish gets back
// to Idle by way of Drop.
inline std::shared_ptr<const engine::AnimatorController> chefController() {
    auto c = std::make_shared<engine::AnimatorController>("Chef");
    c->addBool("walk").addBool("cook").addInt("cookAnimNum").addBool("carry").addTrigger("drop").addFloat(
        "walkSpeed", 1.0f);
    c->addState("Idle", 1.0f, true);
    c->addState("Walk", 0.8f, true).speedParameter = "walkSpeed";
    c->addState("Cook0", 1.0f, true);
    c->addState("Cook1", 1.0f, true);
    c->addState("Cook2", 1.0f, true);
    c->addState("Carry", 0.8f, true);
    c->addState("Drop", 0.3f, false);
    c->addTransition("Idle", "Walk").whenTrue("walk");
    c->addTransition("Walk", "Idle").whenFalse("walk");
    // cookAnimNum 0, 1 and 2 select Cook0, Cook1 and Cook2. Any other number matches none of
    // these, so setting "cook" alone would not start a cooking animation.
    for (int i = 0; i < 3; ++i) c->addAnyStateTransition("Cook" + std::to_string(i)).whenTrue("cook").whenEquals("cookAnimNum", i);
    c->addAnyStateTransition("Carry").whenTrue("carry");
    c->addAnyStateTransition("Drop").whenTrigger("drop");
    // Leaves on an exit time instead of a parameter, so no code has to clear anything for the chef
    // to return to Idle.
    c->addTransition("Drop", "Idle").withExitTime(1.0f);
    return c;
}

// The raw pointers held here refer to objects created in `world` and own nothing; they must not be
// used once it is gone.
class KitchenWorld {
public:
    // The world's seed is read from `options`, not from `o`, which has been moved from by then.
    // This relies on `options` being declared before `world`, because members are initialized in
    // declaration order.
    explicit KitchenWorld(Options o = {}) : options(std::move(o)), world(engine::WorldConfig{options.seed, {}}) {
        engine::Log::setEcho(false);
        // Drops entries left by earlier tests, so that a test reading the recent log finds just
        // its own.
        engine::Log::clearRecent();
        data = std::make_shared<GameData>();
        data->chefsListGlobal = options.savedChefs;
        data->isFirstStart = !options.firstStart;
        data->currChefAmount = options.currChefAmount;
        data->Settings.cookTimeAdust = options.cookTimeAdust;
        data->Settings.foodCookTime = options.cookTimes;
        data->Settings.chefLvlSpeed = options.chefSpeeds;
        data->currKitchenStoves = options.stoves - 1;
        // Has to happen before the scene is built, because awake steps may look for the record.
        // With recordAfterBuild they find null, and the record is put in place at the end of the
        // constructor.
        GlobalVariables::GameData = options.recordAfterBuild ? nullptr : data;

        // Passing `this` as the owner is what lets the destructor remove the listener.
        FoodTable::FoodSetOnChefTableEvent.add([this](std::shared_ptr<CookedOrder> co) { setDown.push_back(co); },
                                               this);
        {
            // The batch spans both creation and wiring. Components are added first and get their
            // references afterwards, so closing it earlier would split the two.
            engine::World::LifecycleBatch batch(world);
            buildFloor();
            buildMenu();
            buildTemplate();
            // With stoves = 4 and expansionStoves = 5, five stoves are built. All of them start
            // inactive when there is an expansion, including the first four, since opening them is
            // its job.
            const int stoveCount = options.withExpansion ? std::max(options.expansionStoves, options.stoves) : options.stoves;
            for (int i = 0; i < stoveCount; ++i) addStove(i, !options.withExpansion);
            buildCounter();
            if (options.withUi) buildUi();
            // Creation order decides whose awake and start run first.
            if (options.withExpansion && options.expansionBeforeManager) createExpansion();
            buildManagers();
            if (options.withExpansion && !options.expansionBeforeManager) createExpansion();
            // Kept apart from createExpansion because the expansion may be created before the chef
            // manager, whose pointer is needed here.
            if (expansion) wireExpansion();
        }
        // The surface has buildOnStart off, so this is the one place where the walkable area is
        // built; without it agents would have nothing to walk on.
        surface->BuildNavMesh();
        if (options.recordAfterBuild) GlobalVariables::GameData = data;
    }
    // The event is static and outlives this object, so a listener left behind would write into a
    // destroyed setDown.
    ~KitchenWorld() {
        FoodTable::FoodSetOnChefTableEvent.removeOwner(this);
        engine::Log::setEcho(true);
    }
    // A copy would share the original's scene pointers, while the event listener would go on
    // filling the original's setDown.
    KitchenWorld(const KitchenWorld&) = delete;
    KitchenWorld& operator=(const KitchenWorld&) = delete;

    // ---- stepping ----
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    // Rounds to the nearest frame: 0.1 s is 6.4 frames and becomes 6. Waiting 0.25 s and then 0.1
    // s is thus 16 + 6 = 22 frames, or 0.34375 s, which is still beyond a 0.3 s delay.
    void seconds(float s) { step(static_cast<int>(s / kFrame + 0.5f)); }
    // Steps until `done` holds (checked after each frame); false if it never did within `maxSeconds`.
    bool stepUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        // Rounds down, so 30 s gives 1920 frames. The condition is also tested before the first
        // step, so one that already holds costs no frame.
        const int frames = static_cast<int>(maxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.step(kFrame);
        }
        return done();
    }
    // Sees the state only between frames; one entered and left within a single step goes
    // unnoticed.
    bool stepUntilState(const Chef& chef, State s, float maxSeconds = 30) {
        return stepUntil([&] { return chef.currentChefState == s; }, maxSeconds);
    }

    // ---- orders ----
    std::shared_ptr<Order> makeOrder(Food* dish, Customer* customer = nullptr) {
        // The order is not queued or announced; a test hands it to a chef or to the order list
        // itself.
        return std::make_shared<Order>(engine::Ref<Food>(dish), engine::Ref<Customer>(customer), nullptr);
    }
    // A seated customer places an order (the queue matches it or queues it and calls the chef manager).
    std::shared_ptr<Order> place(Food* dish, Customer* customer = nullptr) {
        auto o = makeOrder(dish, customer);
        Customer::PlaceOrderEvent.raise(o);
        return o;
    }
    // A customer stand-in: an active object whose Customer component never runs.
    Customer& customer(const std::string& name) {
        engine::SceneObject& o = world.createObject(name);
        Customer& c = o.addComponent<Customer>();
        c.setEnabled(false);
        return c;
    }
    // A waiter takes the oldest dish off the counter and frees its position.
    std::shared_ptr<CookedOrder> pickOldest() {
        // Returns null on an empty counter. The front entry is copied out before PickFood, so the
        // dish stays alive for the caller even when the list lets go of it.
        if (counter->cookedOrderList.empty()) return nullptr;
        auto co = counter->cookedOrderList.front();
        counter->PickFood(co);
        return co;
    }

    // ---- chefs ----
    Chef& chef(std::size_t i) const { return *manager->chefsList.at(i); }
    // An empty slot shows up as -1, so positions in the result match those in chefsList.
    std::vector<int> rosterLevels() const {
        std::vector<int> out;
        for (const auto& c : manager->chefsList) out.push_back(c ? c->chefLevel : -1);
        return out;
    }
    // Buys chefs of these levels, in order, without saving.
    void buy(const std::vector<int>& levels) {
        for (int l : levels) manager->BuyChef(l);
    }
    // Compares ground distance only, ignoring height. The squared limit of 0.05 is a radius of
    // about 0.22. A chef with no stove counts as not there.
    bool atStove(const Chef& c) const {
        const Stove* s = c.assignedStove.get();
        if (!s) return false;
        const engine::Vec3 d = c.transform().position() - s->cookPos->position();
        return d.x * d.x + d.z * d.z < 0.05f;
    }
    // Indexes stoves in the order they were built, not the manager's stoveList. A bad index
    // throws, a negative one included, since the cast makes it huge.
    engine::Vec3 cookSpot(int stoveIndex) const { return stoves.at(static_cast<std::size_t>(stoveIndex))->cookPos->position(); }
    bool boolParam(const Chef& c, const char* name) const { return c.anim ? c.anim->getBool(name) : false; }

    // ---- building blocks ----
    Stove& addStove(int i, bool active) {
        // Stoves stand 3 apart: index 0 is at x = -3, 1 at 0 and 2 at 3. A stove added later needs
        // an unused index or it lands on top of another. It is recorded in `stoves` alone; telling
        // the manager is up to the caller.
        const float x = -3.0f + 3.0f * static_cast<float>(i);
        engine::SceneObject& o = world.createObject("Stove" + std::to_string(i));
        o.transform().setPosition({x, 0, -4.4f});
        o.addComponent<engine::BoxCollider>(engine::Vec3{1.2f, 2.0f, 2.0f}).isTrigger = true;
        Stove& s = o.addComponent<Stove>();
        engine::SceneObject& cook = world.createObject("CookPos", &o.transform());
        // Set as a world position although the object is a child. It lies 0.8 in front of the
        // stove's centre, inside the trigger, which reaches 1.0 forward.
        cook.transform().setPosition({x, 0, kStoveRowZ});
        s.cookPos = &cook.transform();
        engine::SceneObject& food = world.createObject("FoodPos", &o.transform());
        food.transform().setPosition({x, 1.0f, -4.6f});
        s.foodPos = &food.transform();
        engine::SceneObject& smoke = world.createObject("Smoke", &o.transform());
        auto& fx = smoke.addComponent<engine::ParticleEffect>();
        fx.loop = true;
        fx.playOnEnable = false;
        s.smokePs = &fx;
        if (!active) o.setActive(false);
        stoves.push_back(&s);
        return s;
    }

    // Must stay above `world`, whose initializer reads the seed from here.
    Options options;
    engine::World world;
    std::shared_ptr<GameData> data;
    engine::NavMeshSurface* surface = nullptr;
    std::vector<Stove*> stoves;
    FoodTable* counter = nullptr;
    std::vector<engine::Transform*> counterSpots;
    std::vector<Food*> dishes;
    std::shared_ptr<FoodMenu> menu;
    engine::SceneObject* chefTemplate = nullptr;
    OrderManager* orders = nullptr;
    ChefManager* manager = nullptr;
    RestarauntManager* expansion = nullptr;
    MyUiManager* ui = nullptr;
    engine::SceneObject* addButton = nullptr;
    engine::SceneObject* mergeButton = nullptr;
    engine::SceneObject* camera = nullptr;
    // Cooked orders in the order they were set down. Entries stay after a waiter takes the dish,
    // so the size counts all deliveries so far.
    std::vector<std::shared_ptr<CookedOrder>> setDown;

private:
    void buildFloor() {
        engine::SceneObject& kitchen = world.createObject("Kitchen");
        surface = &kitchen.addComponent<engine::NavMeshSurface>();
        surface->buildOnStart = false;
        engine::SceneObject& floor = world.createObject("Floor", &kitchen.transform());
        // The slab is 0.2 thick, so centring it at -0.1 puts its top at y = 0, the height of the
        // spawn point, cook spots and counter spots.
        floor.transform().setPosition({0, -0.1f, 0});
        floor.addComponent<engine::NavBoxSource>(engine::Vec3{40, 0.2f, 20}, true);
    }

    void buildMenu() {
        menu = std::make_shared<FoodMenu>();
        int i = 0;
        for (int level : options.dishLevels) {
            engine::SceneObject& t = world.createTemplate("Dish" + std::to_string(i));
            Food& f = t.addComponent<Food>();
            f.index = i + 1;
            f.chefLevelRequired = level;
            // Differs from each default in Options::cookTimes, so a test can tell which of the two
            // sources a cook timer used.
            f.cookTime = 7;
            f.orderSprite = "dish" + std::to_string(i);
            dishes.push_back(&f);
            menu->foodMenuList.emplace_back(&f);
            ++i;
        }
    }

    void buildTemplate() {
        if (!options.withTemplate) return;
        engine::SceneObject& root = world.createTemplate("Chef");
        chefTemplate = &root;
        Chef& chef = root.addComponent<Chef>();
        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.angularSpeed = 720;
        agent.acceleration = 40;
        chef.agent = &agent;
        root.addComponent<engine::SphereCollider>(0.3f, engine::Vec3{0, 0.5f, 0});
        engine::SceneObject& carry = world.createTemplate("CarryPos", &root.transform());
        carry.transform().setLocalPosition({0, 1.0f, 0.4f});
        chef.carryPos = &carry.transform();
        engine::SceneObject& canvas = world.createTemplate("Canvas", &root.transform());
        canvas.transform().setLocalPosition({0, 2.2f, 0});
        chef.canvas = &canvas.transform();
        auto& img = world.createTemplate("FoodImage", &canvas.transform()).addComponent<engine::Image>();
        img.setEnabled(false);
        chef.foodImage = &img;
        auto& fill = world.createTemplate("FoodTimer", &canvas.transform()).addComponent<engine::Image>();
        fill.type = engine::Image::Type::Filled;
        fill.setFillAmount(0);
        chef.foodTimerImage = &fill;
        const auto controller = chefController();
        for (int i = 0; i < options.chefModels; ++i) {
            engine::SceneObject& model = world.createTemplate("Model" + std::to_string(i + 1), &root.transform());
            model.addComponent<engine::Animator>(controller);
            // Every model starts hidden, so the chef has to switch on the one for its level.
            model.setActive(false);
            chef.chefs.emplace_back(&model);
        }
    }

    void buildCounter() {
        engine::SceneObject& o = world.createObject("Counter");
        // The counter's origin is 0.8 behind its spots. They are its children, so sliding the
        // counter by 1.4 carries them from z = 3.0 to 4.4.
        o.transform().setPosition({0, 0, kCounterZ + 0.8f});
        counter = &o.addComponent<FoodTable>();
        for (int i = 0; i < options.counterPositions; ++i) {
            const engine::Vec3 p{-2.0f + 2.0f * static_cast<float>(i), 0, kCounterZ};
            engine::SceneObject& spot = world.createObject("CounterSpot" + std::to_string(i), &o.transform());
            spot.transform().setPosition(p);
            engine::SceneObject* triggerObject = &spot;
            // Without an offset the spot carries the tag and trigger itself. Otherwise a separate
            // child of the counter does, which still slides along, while foodPosList keeps holding
            // the spot.
            if (options.foodTriggerOffset != engine::Vec3{0.0f}) {
                triggerObject = &world.createObject("CounterTrigger" + std::to_string(i), &o.transform());
                triggerObject->transform().setPosition(p + options.foodTriggerOffset);
            }
            triggerObject->setTag("foodPos");
            // Half the width, 0.4, plus the chef's collider radius of 0.3 means contact begins
            // about 0.7 from the spot when approached straight on.
            triggerObject->addComponent<engine::BoxCollider>(engine::Vec3{0.8f, 2.0f, 0.8f}).isTrigger = true;
            counter->foodPosList.emplace_back(&spot.transform());
            counterSpots.push_back(&spot.transform());
        }
    }

    void buildUi() {
        engine::SceneObject& hud = world.createObject("Hud");
        ui = &hud.addComponent<MyUiManager>();
        addButton = &world.createObject("AddChefButton", &hud.transform());
        ui->addButton = &addButton->addComponent<engine::Button>();
        mergeButton = &world.createObject("MergeButton", &hud.transform());
        ui->mergerButton = &mergeButton->addComponent<engine::Button>();
        mergeButton->setActive(false);
        camera = &world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({0, 10, -6});
        camera->transform().setEulerAngles({50, 0, 0});
        camera->addComponent<engine::Camera>().setScreenSize({1081, 1921});
    }

    void buildManagers() {
        engine::SceneObject& om = world.createObject("OrderManager");
        orders = &om.addComponent<OrderManager>();
        engine::SceneObject& cm = world.createObject("ChefManager");
        manager = &cm.addComponent<ChefManager>();
        orders->chefManager = manager;
        orders->foodTable = counter;
        counter->chefManager = manager;
        manager->foodTable = counter;
        manager->orderManager = orders;
        manager->foodMenu = menu;
        if (chefTemplate) manager->chefPrefab = chefTemplate->getComponent<Chef>();
        engine::SceneObject& spawn = world.createObject("ChefSpawnPos");
        spawn.transform().setPosition(kSpawn);
        manager->chefSpawnPos = &spawn.transform();
        engine::SceneObject& end = world.createObject("ChefMergeEndPos");
        end.transform().setPosition(kMergeEnd);
        manager->chefMergeEndPos = &end.transform();
        // With an expansion the manager's list is left empty here, and the stoves go to the
        // expansion's stovelist instead.
        if (!options.withExpansion)
            for (Stove* s : stoves) manager->stoveList.emplace_back(s);
    }

    void createExpansion() { expansion = &world.createObject("RestarauntManager").addComponent<RestarauntManager>(); }
    void wireExpansion() {
        for (Stove* s : stoves) expansion->stovelist.emplace_back(s);
        expansion->counter = &counter->transform();
        expansion->chefManager = manager;
    }

};

}  // namespace cheftest
