#pragma once
// The world: the live scene and the objects kept across loads, the template store, time, routines,
// delayed calls, subsystems, and the frame loop. One world is current at a time (World::current()).
//
// One frame, `step(unscaledDt)`:
//   1. subsystems' beginFrame (queued input is applied)
//   2. Start of every component that has not started, in creation order (objects created or activated
//      during this step, or during the previous frame after this point, start on the next frame)
//   3. fixed steps: scaled time accumulates and as many 0.02 s steps as fit run FixedUpdate, then the
//      subsystems' fixedStep (trigger contacts); none at all while the time scale is 0
//   4. Update
//   5. routines whose wait is over, due delayed calls, subsystems' afterUpdate (tweens, animators)
//   6. LateUpdate, subsystems' lateUpdate
//   7. subsystems' draw
//   8. end of frame: objects marked for destruction are destroyed, then a requested scene is loaded
// Within each numbered step the subsystems run in the order of their phases (SubsystemPhase): input,
// physics, navigation, UI, tweens, animators, cameras, services, and the renderer last.
// Awake and OnEnable run when an object is created or activated (after the whole subtree is built for a
// clone or a scene), so they always precede any Start.
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ActiveList.h"
#include "engine/core/Invoker.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Stats.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class Platform;
class Preferences;
class Resources;
class World;

// Watches a run from outside the game (a recorder of replays): every frame's unscaled time as it begins,
// its end, and the app's pauses sent from outside a frame.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void frameBegins(World&, float unscaledDeltaTime) {}
    virtual void frameEnded(World&) {}
    virtual void applicationPaused(World&, bool paused) {}
};

struct WorldConfig {
    std::uint64_t seed = 1;
    // Persistent data directory; empty: the platform's data folder, by default the per-user one
    // (defaultDataDir), which is itself empty for a user without a home: nothing is then saved, and apps
    // refuse to start (see app/).
    std::string dataDir;
    Platform* platform = nullptr;  // owned by the app; none: the world makes a headless one
};

class World {
public:
    using SceneBuilder = std::function<void(World&, Scene&)>;

    explicit World(WorldConfig config = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Inline: the game asks for the current world many times a frame.
    static World& current() {
        assert(current_ && "no world");
        return *current_;
    }
    static bool hasCurrent() { return current_ != nullptr; }
    // A number no other world of this process had (addresses of worlds repeat; this never does).
    std::uint64_t serial() const { return serial_; }

    // Frame loop.
    void step(float unscaledDeltaTime);
    // True while step() runs (the run observer's frame end included): what happens then is the game's own
    // doing, not the outside world's.
    bool stepping() const { return stepping_; }
    // At most one; null removes it.
    void setRunObserver(RunObserver* observer) { runObserver_ = observer; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Objects. New objects go to the active scene (or to their parent's scene).
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Deep copy of a template's subtree, references inside it remapped to the copy. The copy's root takes
    // the template root's own active flag; Awake/OnEnable run once the whole copy exists.
    SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Keeps a root object (and its subtree) alive across scene loads.
    void dontDestroyOnLoad(SceneObject& object);

    // Searches over active objects of the live scenes, in creation order.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachLiveObject([&](SceneObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachLiveObject([&](SceneObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    void forEachLiveObject(const std::function<void(SceneObject&)>& fn) const;
    // Objects of the live scenes (active or not), and what the frame walks: components with an Update.
    std::size_t liveObjectCount() const;
    std::size_t updatingCount() const { return updates_.size(); }
    // The enabled components on active objects of exactly class T, in the order they woke up; this visits
    // only those, however many objects the scene holds.
    template <class T, class Fn>
    void forEachActive(Fn&& fn) {
        auto it = activeByType_.find(&T::staticTypeInfo());
        if (it != activeByType_.end()) it->second.forEach([&](Component& c) { fn(static_cast<T&>(c)); });
    }
    template <class T>
    std::size_t activeCount() const {
        auto it = activeByType_.find(&T::staticTypeInfo());
        return it == activeByType_.end() ? 0 : it->second.size();
    }

    // Scenes.
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Loads at the end of the current frame.
    void loadScene(int buildIndex);
    // Loads at once (used to open the first scene, and by tests).
    void loadSceneNow(int buildIndex);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Objects here never run a life cycle; they are templates for instantiate().
    Scene& templateStore() { return *templateStore_; }
    SceneObject& createTemplate(std::string name, Transform* parent = nullptr);
    int pendingSceneLoad() const { return pendingScene_; }
    std::uint64_t sceneLoadCount() const { return sceneLoads_; }

    // App life cycle, forwarded to every live component.
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Services.
    RoutineScheduler& routines() { return routines_; }
    Invoker& invoker() { return invoker_; }
    Random& random() { return random_; }
    Stats& stats() { return stats_; }
    Preferences& preferences();
    Resources& resources();
    const std::string& dataDir() const { return dataDir_; }
    // The per-user data folder a world without a given one uses; empty for a user without a home.
    static std::string defaultDataDir();
    // The outside world: renderer, haptics, device facts.
    Platform& platform() { return *platform_; }
    const Platform& platform() const { return *platform_; }
    // The screen the world is shown on (Screen.h).
    ScreenState& screen() { return screen_; }
    const ScreenState& screen() const { return screen_; }

    // Subsystems are made on first use and run, in every frame hook, in the order of their phases (see
    // SubsystemPhase in Subsystem.h), never in the order they were first used.
    template <class S>
    S& subsystem() {
        static_assert(requires { S::kPhase; }, "a subsystem names its phase: static constexpr SubsystemPhase kPhase");
        if (S* s = findSubsystem<S>()) return *s;
        std::unique_ptr<S> made;
        if constexpr (std::is_constructible_v<S, World&>)
            made = std::make_unique<S>(*this);  // one that works on its world from the start
        else
            made = std::make_unique<S>();
        S& ref = *made;
        addSubsystem(std::type_index(typeid(S)), S::kPhase, std::move(made));
        return ref;
    }
    template <class S>
    S* findSubsystem() {
        // Asked for many times a frame: by a number of the type's own first, since comparing type_index
        // values compares the classes' names as strings.
        const std::size_t slot = subsystemSlot<S>();
        if (slot < subsystemBySlot_.size() && subsystemBySlot_[slot]) return static_cast<S*>(subsystemBySlot_[slot]);
        const std::type_index key(typeid(S));
        for (auto& entry : subsystems_)
            if (entry.type == key) {
                rememberSubsystem(slot, entry.system.get());
                return static_cast<S*>(entry.system.get());
            }
        return nullptr;
    }
    // The phases of the subsystems made so far, in the order the frame runs them.
    std::vector<SubsystemPhase> subsystemOrder() const;

    // While a batch is open, Awake/OnEnable of new objects wait until it closes (scene and clone building),
    // and so do OnEnable/OnDisable of components enabled or disabled in it.
    class LifecycleBatch {
    public:
        explicit LifecycleBatch(World& w) : world_(w) { ++world_.batchDepth_; }
        ~LifecycleBatch() { world_.closeBatch(); }
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;

    private:
        World& world_;
    };

    // Internal: called by SceneObject and Component.
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);
    void componentAttached(Component& component);
    void componentEnabledChanged(Component& component);

private:
    void awakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void closeBatch();
    void runStarts();
    void runFixedSteps();
    void joinPhases(Component& c);
    void leavePhases(Component& c);
    void destroyMarked();
    void destroyNow(SceneObject& object);
    void retireComponent(Component& c);
    void unloadScene(Scene& scene);
    SceneObject& cloneRecursive(const SceneObject& src, Scene& into, Transform* parent, CloneMap& map,
                                std::vector<SceneObject*>& created);

    static World* current_;
    static std::uint64_t nextSerial_;
    std::uint64_t serial_ = 0;

    TimeState time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    Invoker invoker_;
    Random random_;
    Stats stats_;
    std::string dataDir_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Resources> resources_;
    ScreenState screen_;
    std::unique_ptr<Platform> ownPlatform_;
    Platform* platform_ = nullptr;
    struct SubsystemEntry {
        std::type_index type;
        SubsystemPhase phase;
        std::unique_ptr<Subsystem> system;
    };
    void addSubsystem(std::type_index type, SubsystemPhase phase, std::unique_ptr<Subsystem> system);
    static std::size_t newSubsystemSlot();
    template <class S>
    static std::size_t subsystemSlot() {
        static const std::size_t slot = newSubsystemSlot();
        return slot;
    }
    void rememberSubsystem(std::size_t slot, Subsystem* system);
    template <class Fn>
    void forEachSubsystem(Fn&& fn) {
        // A hook may make another subsystem: one of a later phase runs in this same pass, one of an
        // earlier phase from the next pass on, and none runs twice.
        for (std::size_t i = 0; i < subsystems_.size(); ++i) {
            Subsystem* current = subsystems_[i].system.get();
            const std::size_t before = subsystems_.size();
            fn(*current);
            if (subsystems_.size() == before) continue;
            for (std::size_t j = 0; j < subsystems_.size(); ++j)
                if (subsystems_[j].system.get() == current) i = j;
        }
    }
    std::vector<SubsystemEntry> subsystems_;  // sorted by phase
    std::vector<Subsystem*> subsystemBySlot_;  // those found so far, by subsystemSlot()

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> templateStore_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> sceneBuilders_;
    int pendingScene_ = -1;
    std::uint64_t sceneLoads_ = 0;
    bool quitRequested_ = false;
    bool stepping_ = false;
    RunObserver* runObserver_ = nullptr;

    void forgetBehaviour(Component& c);
    void compactBehaviours();
    std::vector<Component*> behaviours_;  // awakened components in creation order; null when destroyed
    std::size_t behaviourHoles_ = 0;
    // Started, enabled components on active objects that override the phase's hook.
    ActiveList fixedUpdates_;
    ActiveList updates_;
    ActiveList lateUpdates_;
    // Enabled components on active objects by exact class (looked up, never walked as a map).
    std::unordered_map<const TypeInfo*, ActiveList> activeByType_;
    std::uint64_t nextWakeOrder_ = 0;
    // Enabled components on active objects that have not started yet, in the order they woke up
    // (awakened ones that are disabled or inactive join once they are enabled).
    ActiveList pendingStart_;
    std::vector<Ref<SceneObject>> markedForDestroy_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::vector<Ref<Component>> batchQueue_;
    int batchDepth_ = 0;
    std::uint64_t nextCreationIndex_ = 0;
};

}  // namespace engine
