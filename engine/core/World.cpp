/*
 * Drives a world through its frames and moves objects and components through creation, waking,
 * enabling, starting and destruction. A component enters through attachment, activation or a
 * closing batch, gets a wake number in awakeComponent, and that number is its key in the lists
 * that step walks. Destruction and scene changes asked for in a frame are only queued, and step
 * carries them out after drawing, so the frame's walks do not lose objects under them. Cloning and
 * scene building run inside a lifecycle batch, which holds the hooks back until the outermost
 * batch closes. Subsystems sit in a list sorted by phase and are called between the component
 * passes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>

#include "engine/core/CloneMap.h"
#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/Platform.h"

namespace engine {

World* World::current_ = nullptr;
// Incremented before use, so the first world gets serial 1 and 0 belongs to no world.
std::uint64_t World::nextSerial_ = 0;

World::World(WorldConfig config) : serial_(++nextSerial_), random_(config.seed) {
    current_ = this;
    if (config.platform) {
        platform_ = config.platform;
    } else {
        // Both cases end in the raw platform_ pointer; ownPlatform_ is filled only when the world
        // had to make its own, so a platform passed in is not freed here.
        ownPlatform_ = std::make_unique<HeadlessPlatform>();
        platform_ = ownPlatform_.get();
    }
    dataDir_ = config.dataDir.empty() ? platform_->dataDir() : config.dataDir;
    // The built-in scenes use negative indexes, out of the way of pending loads, which step acts
    // on only from 0 up.
    activeScene_ = std::make_unique<Scene>(*this, -1, "Empty", true);
    persistentScene_ = std::make_unique<Scene>(*this, -2, "DontDestroyOnLoad", true);
    templateStore_ = std::make_unique<Scene>(*this, -3, "Templates", false);
}

World::~World() {
    // Hooks run during the teardown below and may ask for World::current(), so it has to be this
    // world even if another one was made later.
    current_ = this;
    routines_.clear();
    unloadScene(*activeScene_);
    unloadScene(*persistentScene_);
    // Disable and destroy hooks run by the unloads can start new routines, hence a second
    // clearing.
    routines_.clear();
    invoker_.clear();
    // These are plain pointers into subsystems_, so they go before their owners. Both go after the
    // scenes, because unloadScene still calls every subsystem.
    subsystemBySlot_.clear();
    subsystems_.clear();
    templateStore_.reset();
    if (current_ == this) current_ = nullptr;
}


// ---------------------------------------------------------------------------------------------------------
// Objects

SceneObject& World::createObject(std::string name, Transform* parent) {
    // A child has to live in its parent's scene, since destroyNow looks for a whole subtree in the
    // scene of its root.
    Scene& scene = parent ? parent->sceneObject().scene() : *activeScene_;
    auto obj = std::make_unique<SceneObject>(scene, std::move(name));
    SceneObject& ref = *obj;
    ref.creationIndex_ = ++nextCreationIndex_;
    scene.objects_.push_back(std::move(obj));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        ref.setActiveInHierarchy(parent->sceneObject().activeInHierarchy_);
    }
    return ref;
}

SceneObject& World::createTemplate(std::string name, Transform* parent) {
    // A template cannot hang under an object outside the store; such a parent is dropped and the
    // template becomes a root.
    if (parent && &parent->sceneObject().scene() != templateStore_.get()) parent = nullptr;
    auto obj = std::make_unique<SceneObject>(*templateStore_, std::move(name));
    SceneObject& ref = *obj;
    ref.creationIndex_ = ++nextCreationIndex_;
    templateStore_->objects_.push_back(std::move(obj));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        ref.setActiveInHierarchy(parent->sceneObject().activeInHierarchy_);
    }
    return ref;
}

// Copies parents before children and adds each pair of source and copy to the map. References
// inside the copied components are not adjusted here; the caller does that with remapRefs once the
// map is complete.
SceneObject& World::cloneRecursive(const SceneObject& src, Scene& into, Transform* parent, CloneMap& map,
                                   std::vector<SceneObject*>& created) {
    auto obj = std::make_unique<SceneObject>(into, src.name_);
    SceneObject& dst = *obj;
    dst.creationIndex_ = ++nextCreationIndex_;
    into.objects_.push_back(std::move(obj));
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    dst.transform_.localPosition_ = src.transform_.localPosition_;
    dst.transform_.localRotation_ = src.transform_.localRotation_;
    dst.transform_.localScale_ = src.transform_.localScale_;
    if (parent) {
        dst.transform_.parent_ = parent;
        parent->children_.push_back(&dst.transform_);
    }
    // The copy keeps its own flag, but its effective state also depends on the new parent: a
    // source with activeSelf_ true cloned under an inactive parent comes out inactive. This is set
    // before the components are copied because each of them takes ownerActive_ from it.
    dst.setActiveInHierarchy(dst.activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_));
    map.add(&src, &dst);
    created.push_back(&dst);
    for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto copy = c->clone();
        map.add(c.get(), copy.get());
        copy->owner_ = &dst;
        copy->ownerActive_ = dst.activeInHierarchy_;
        dst.components_.push_back(std::move(copy));
    }
    for (Transform* child : src.transform_.children_)
        cloneRecursive(child->sceneObject(), into, &dst.transform_, map, created);
    return dst;
}

SceneObject& World::instantiate(const SceneObject& original, Transform* parent) {
    Scene& into = parent ? parent->sceneObject().scene() : *activeScene_;
    // Declared first, so it is destroyed last: the hooks run when the tree is copied, remapped and
    // queued.
    LifecycleBatch batch(*this);
    CloneMap map;
    std::vector<SceneObject*> created;
    SceneObject& root = cloneRecursive(original, into, parent, map, created);
    // A separate pass, because a component may refer to an object or component that was cloned
    // after it.
    for (SceneObject* o : created)
        for (auto& c : o->components_) c->remapRefs(map);
    // Copies made inside a scene that is not live, such as the template store, are never queued
    // and so do not wake. The queue follows the order of cloning, parents first.
    if (into.live())
        for (SceneObject* o : created)
            for (auto& c : o->components_) batchQueue_.emplace_back(c.get());
    return root;
}

SceneObject& World::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    // This outer batch keeps the hooks waiting until the position and rotation are set. The inner
    // instantiate takes the depth from 1 to 2 and back to 1, which runs nothing; leaving this
    // function takes it to 0, and Awake sees the final placement.
    LifecycleBatch batch(*this);
    SceneObject& o = instantiate(original, parent);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    return o;
}

// Only marks the object; destroyMarked does the work at the end of the frame. The flag makes a
// second call do nothing and hides the object from forEachLiveObject at once.
void World::destroy(SceneObject& object) {
    if (object.markedForDestroy_) return;
    if (&object.scene() == templateStore_.get()) {
        Log::warning("Templates cannot be destroyed: " + object.name());
        return;
    }
    object.markedForDestroy_ = true;
    markedForDestroy_.emplace_back(&object);
}

// The same component may be queued twice: destroyMarked skips a reference that has become null or
// a component already destroyed.
void World::destroy(Component& component) { componentsToDestroy_.emplace_back(&component); }

void World::dontDestroyOnLoad(SceneObject& object) {
    if (object.transform().parent()) {
        Log::warning("Only root objects can be kept across scene loads: " + object.name());
        return;
    }
    Scene& from = object.scene();
    if (&from == persistentScene_.get() || !from.live()) return;
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        subtree.push_back(&o);
        for (Transform* c : o.transform().children()) collect(c->sceneObject());
    };
    collect(object);
    // Only the owning pointers change lists. The objects stay at their addresses, so the pointers
    // in subtree and the parent links hold throughout.
    for (SceneObject* o : subtree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](const auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        persistentScene_->objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = persistentScene_.get();
    }
}

std::size_t World::liveObjectCount() const {
    return activeScene_->objects_.size() + persistentScene_->objects_.size();
}

void World::forEachLiveObject(const std::function<void(SceneObject&)>& fn) const {
    for (const Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        // The count is taken before the walk, so objects the callback appends to this scene are
        // not visited; the second bound covers a list that shrinks meanwhile. The active scene is
        // walked before the persistent one.
        const std::size_t n = s->objects_.size();
        for (std::size_t i = 0; i < n && i < s->objects_.size(); ++i) {
            SceneObject& o = *s->objects_[i];
            if (!o.markedForDestroy_) fn(o);
        }
    }
}

SceneObject* World::find(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachLiveObject([&](SceneObject& o) {
        // The walk cannot be stopped early, so the first match is kept and later ones are ignored.
        if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachLiveObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<SceneObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachLiveObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void World::awakeComponent(Component& c) {
    if (c.awakened_ || c.destroyed_) return;
    // Set before the hook, so that enabling or activating from inside awake() cannot wake the
    // component twice.
    c.awakened_ = true;
    // The wake number is the component's key in every active list and must be given before
    // enableComponent adds it to one. slot_ is its index in behaviours_, which lets
    // forgetBehaviour find it without a search.
    c.order_ = ++nextWakeOrder_;
    c.slot_ = behaviours_.size();
    behaviours_.push_back(&c);
    c.awake();
}

void World::enableComponent(Component& c) {
    // Safe to call repeatedly: nothing happens if the component is already enabled, destroyed,
    // switched off or on an inactive object. The caller must have awakened it first.
    if (c.enabledCalled_ || c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy()) return;
    c.enabledCalled_ = true;
    activeByType_[&c.typeInfo()].add(&c, c.order_);
    // A component that has started before goes straight back to its frame phases and gets no
    // second Start; any other waits in pendingStart_. The lists are updated before onEnable, so a
    // hook that disables the component again finds it in them and takes it out.
    if (c.started_)
        joinPhases(c);
    else
        pendingStart_.add(&c, c.order_);
    c.onEnable();
}

void World::disableComponent(Component& c) {
    // Pairs each onDisable with an earlier onEnable; a component that was never enabled, or is
    // already disabled, gets no hook.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    leavePhases(c);
    pendingStart_.remove(c.order_);
    if (auto it = activeByType_.find(&c.typeInfo()); it != activeByType_.end()) it->second.remove(c.order_);
    c.onDisable();
}

void World::joinPhases(Component& c) {
    // Components are listed only for the phases they report work in, so the frame does not visit
    // those without an update.
    const unsigned hooks = c.frameHooks();
    if (hooks & Component::kFixedUpdate) fixedUpdates_.add(&c, c.order_);
    if (hooks & Component::kUpdate) updates_.add(&c, c.order_);
    if (hooks & Component::kLateUpdate) lateUpdates_.add(&c, c.order_);
}

void World::leavePhases(Component& c) {
    fixedUpdates_.remove(c.order_);
    updates_.remove(c.order_);
    lateUpdates_.remove(c.order_);
}

void World::componentAttached(Component& c) {
    if (batchDepth_ > 0) {
        // Held as a reference and not a raw pointer, since the component may be gone by the time
        // the batch closes.
        batchQueue_.emplace_back(&c);
        return;
    }
    if (!c.owner_->activeInHierarchy()) return;
    // Awake runs even for a component that is switched off; enableComponent checks the flag
    // itself. On an inactive object neither runs until objectActivated.
    awakeComponent(c);
    enableComponent(c);
}

void World::componentEnabledChanged(Component& c) {
    // Nothing to do on an inactive object: activation reads the flag later.
    if (!c.owner_->activeInHierarchy()) return;
    if (batchDepth_ > 0) {
        // Acted on as the batch closes, like the components built in it.
        batchQueue_.emplace_back(&c);
        return;
    }
    if (c.enabled_) {
        awakeComponent(c);
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

void World::objectActivated(SceneObject& o) {
    // By index, with the size read anew each time, because a hook may add components to this
    // object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (batchDepth_ > 0) {
            batchQueue_.emplace_back(&c);
            continue;
        }
        if (!o.activeInHierarchy_) return;  // a hook deactivated it again
        awakeComponent(c);
        enableComponent(c);
    }
}

void World::objectDeactivated(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Deactivating the object stops its components' routines, whereas switching off a single
        // component goes through disableComponent alone and leaves them running. Delayed calls are
        // not cancelled here.
        routines_.stopAll(&c);
        disableComponent(c);
    }
}

void World::closeBatch() {
    // Only the outermost batch runs the queue. The depth is already 0 while the hooks run, so
    // components they attach are handled at once unless a hook opens a batch of its own.
    if (--batchDepth_ > 0) return;
    // Awake and OnEnable per component, in the order the components were built.
    std::vector<Ref<Component>> queue = std::move(batchQueue_);
    batchQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.get();
        // The queue does not say why a component was added; its state now decides. Duplicate
        // entries do no harm, since the wake and enable flags let each hook run only when it is
        // due.
        if (!c || !c->owner_->activeInHierarchy()) continue;
        awakeComponent(*c);
        if (c->enabled_)
            enableComponent(*c);
        else
            disableComponent(*c);  // one enabled before the batch and disabled in it
    }
}

void World::runStarts() {
    // Only what woke up before this pass starts in it; a component awakened by a Start waits for the
    // next frame. One that is enabled during the pass and sorts after the one starting now starts in it,
    // as it would have had it been enabled all along.
    const std::uint64_t awakenedBefore = nextWakeOrder_;
    pendingStart_.forEach([&](Component& c) {
        // With nextWakeOrder_ at 7 when the pass begins, a component awakened by one of these
        // Starts gets 8 and is left in the list for the next frame.
        if (c.order_ > awakenedBefore || !c.isActiveAndEnabled()) return;
        pendingStart_.remove(c.order_);
        // Set before start(), so if start() disables the component and it is enabled again later,
        // it joins its phases and does not start twice.
        c.started_ = true;
        c.start();
        // From now on it runs in every phase it has work in, for as long as it stays enabled.
        if (c.enabledCalled_ && !c.destroyed_) joinPhases(c);
    });
}

void World::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    // Read once per frame: a hook that changes fixedDeltaTime affects the next frame's steps.
    const double step = time_.fixedDeltaTime;
    // The small tolerance lets a step run when rounding leaves the sum a hair short. With a step
    // of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The time scale is tested
    // each round, so a hook that sets it to 0 stops the remaining steps.
    while (fixedAccumulator_ + 1e-9 >= step && time_.timeScale > 0.0f) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        fixedUpdates_.forEach([](Component& c) {
            if (c.isActiveAndEnabled()) c.fixedUpdate();
        });
        forEachSubsystem([this](Subsystem& s) { s.fixedStep(*this); });
        time_.inFixedStep = false;
    }
    // The tolerance above can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::step(float unscaledDeltaTime) {
    current_ = this;
    const float dt = std::max(0.0f, unscaledDeltaTime);
    // The observer gets the time as passed in, before negative values are raised to 0.
    if (runObserver_) runObserver_->frameBegins(*this, unscaledDeltaTime);
    stepping_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The limit applies before scaling: with a maximum of 0.1 and a scale of 2, a frame of 0.5 s
    // gives a deltaTime of 0.2, while unscaledTime still advances by 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    forEachSubsystem([this](Subsystem& s) { s.beginFrame(*this); });
    runStarts();
    runFixedSteps();
    updates_.forEach([](Component& c) {
        if (c.isActiveAndEnabled()) c.update();
    });
    routines_.resumeDue();
    invoker_.runDue(time_.time);
    forEachSubsystem([this](Subsystem& s) { s.afterUpdate(*this); });
    lateUpdates_.forEach([](Component& c) {
        if (c.isActiveAndEnabled()) c.lateUpdate();
    });
    forEachSubsystem([this](Subsystem& s) { s.lateUpdate(*this); });
    forEachSubsystem([this](Subsystem& s) { s.draw(*this); });

    destroyMarked();
    forEachSubsystem([this](Subsystem& s) { s.endFrame(*this); });
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Cleared before loading, so a loadScene call made by the builder or by a hook is kept for
        // the end of the next frame.
        pendingScene_ = -1;
        loadSceneNow(index);
    }
    if (runObserver_) runObserver_->frameEnded(*this);
    stepping_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// Destruction

void World::destroyMarked() {
    if (markedForDestroy_.empty() && componentsToDestroy_.empty()) return;
    // Destroy hooks may mark more objects; they go in the same pass (bounded, in case of a loop).
    for (int round = 0; round < 16 && (!markedForDestroy_.empty() || !componentsToDestroy_.empty()); ++round) {
        // The list is moved aside because the hooks below may add to the member while this one is
        // walked. Whatever is left after the last round stays queued for the next frame.
        auto comps = std::move(componentsToDestroy_);
        componentsToDestroy_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            SceneObject& o = *c->owner_;
            disableComponent(*c);
            if (c->awakened_) c->onDestroy();
            c->destroyed_ = true;
            routines_.stopAll(c);
            invoker_.cancelAll(*c);
            forgetBehaviour(*c);
            // Frees the component, so it must come last: by now the active lists, routines,
            // delayed calls and behaviours_ have all let go of it.
            std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
        }
        auto objs = std::move(markedForDestroy_);
        markedForDestroy_.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) destroyNow(*o);
    }
    // Closing the holes moves every later entry: done once they are a quarter of the list, so a frame
    // that destroys one dish does not renumber every component there is.
    if (behaviourHoles_ * 4 > behaviours_.size()) compactBehaviours();
}

void World::forgetBehaviour(Component& c) {
    // A component that was never awakened has no entry; comparing the pointer keeps it from
    // clearing another's slot.
    if (c.slot_ >= behaviours_.size() || behaviours_[c.slot_] != &c) return;
    // Leaves a hole so that the other slots stay valid. With 100 entries, destroyMarked tolerates
    // 25 holes and compacts at 26.
    behaviours_[c.slot_] = nullptr;
    ++behaviourHoles_;
}

void World::compactBehaviours() {
    // Keeps the order of the remaining entries, but their indexes shift, so each slot_ is written
    // again.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    behaviourHoles_ = 0;
}

// Ends a component's life but leaves it in its owner's list; the caller frees it together with the
// object. One that never woke gets no onDestroy.
void World::retireComponent(Component& c) {
    if (c.destroyed_) return;
    disableComponent(c);  // a component added by another's hook during the walk
    if (c.awakened_) c.onDestroy();
    c.destroyed_ = true;
    routines_.stopAll(&c);
    invoker_.cancelAll(c);
    forgetBehaviour(c);
}

void World::destroyNow(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        subtree.push_back(&o);
        for (Transform* c : o.transform().children()) collect(c->sceneObject());
    };
    collect(root);
    // Hooks may add components or objects while we walk, so the walks go by index and never hold
    // iterators into lists that can grow.
    for (SceneObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) disableComponent(*o->components_[i]);
    // A second walk, so that every component found in the subtree is disabled before the first
    // onDestroy runs.
    for (SceneObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) retireComponent(*o->components_[i]);
    Scene& scene = root.scene();
    // The parent survives this call and must not keep a link to a freed child. Links inside the
    // subtree need no such care, as both ends go together.
    root.transform_.clearParent();
    // The scene holds every object there is (a full restaurant, thousands): one pass over its list with a
    // lookup in the few sorted addresses of the subtree, not a search of the subtree for each object.
    const std::less<const SceneObject*> before;  // a total order of addresses
    std::sort(subtree.begin(), subtree.end(), before);
    // The list holds at least the root, so front and back exist.
    const SceneObject* lowest = subtree.front();
    const SceneObject* highest = subtree.back();
    std::erase_if(scene.objects_, [&](const std::unique_ptr<SceneObject>& p) {
        const SceneObject* o = p.get();
        // Two comparisons reject addresses outside the subtree's range; only those within it pay
        // for the binary search.
        return !before(o, lowest) && !before(highest, o) &&
               std::binary_search(subtree.begin(), subtree.end(), o, before);
    });
}

void World::unloadScene(Scene& scene) {
    // Every object of the scene goes: disable hooks first, then destroy hooks, in creation order.
    // By index: a hook may create objects in the scene being unloaded; they go with it.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        SceneObject& o = *scene.objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) disableComponent(*o.components_[j]);
    }
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
        SceneObject& o = *scene.objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) retireComponent(*o.components_[j]);
    }
    // Objects are freed only after all hooks have run, so a hook can still reach any other object
    // of the scene.
    scene.objects_.clear();
    compactBehaviours();
    // Subsystems are told once the objects are gone, and must not follow pointers they kept to
    // them.
    forEachSubsystem([this](Subsystem& s) { s.sceneUnloaded(*this); });
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

void World::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its earlier name and builder.
    sceneBuilders_[buildIndex] = {std::move(name), std::move(builder)};
}

void World::loadScene(int buildIndex) {
    if (!sceneBuilders_.count(buildIndex)) {
        Log::error("Scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    // The last valid request in a frame wins; an unknown index returns above and leaves an earlier
    // request standing.
    pendingScene_ = buildIndex;
}

void World::loadSceneNow(int buildIndex) {
    auto it = sceneBuilders_.find(buildIndex);
    if (it == sceneBuilders_.end()) {
        Log::error("Scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    unloadScene(*activeScene_);
    // In place before the builder runs, because createObject without a parent puts objects in the
    // active scene.
    activeScene_ = std::make_unique<Scene>(*this, buildIndex, it->second.name, true);
    ++sceneLoads_;
    // Holds Awake and OnEnable until the builder has returned and the whole scene exists.
    LifecycleBatch batch(*this);
    it->second.builder(*this, *activeScene_);
}

// ---------------------------------------------------------------------------------------------------------
// App life cycle and services

void World::sendApplicationPause(bool paused) {
    // A pause sent by the game during a frame is not reported, only one that comes from outside.
    if (runObserver_ && !stepping_) runObserver_->applicationPaused(*this, paused);
    // Components awakened by these hooks lie beyond the count and are not told. Entries of
    // destroyed components are null until the list is compacted.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = behaviours_[i]; c && c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

void World::sendApplicationQuit() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = behaviours_[i]; c && c->isActiveAndEnabled()) c->onApplicationQuit();
    // After the components, so subsystems still see whatever the quit hooks did.
    forEachSubsystem([this](Subsystem& s) { s.applicationQuit(*this); });
}

void World::addSubsystem(std::type_index type, SubsystemPhase phase, std::unique_ptr<Subsystem> system) {
    // After every subsystem of the same or an earlier phase: a phase's members keep the order they came in.
    const auto at = std::upper_bound(subsystems_.begin(), subsystems_.end(), phase,
                                     [](SubsystemPhase p, const SubsystemEntry& e) { return p < e.phase; });
    // With input, physics, physics and UI in the list, another physics subsystem goes in at index
    // 3, just before UI.
    subsystems_.insert(at, SubsystemEntry{type, phase, std::move(system)});
}

std::size_t World::newSubsystemSlot() {
    // Shared by every world in the process: a subsystem type has the same slot number in each of
    // them.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void World::rememberSubsystem(std::size_t slot, Subsystem* system) {
    // Slots are numbered across all types, so a world that uses only some of them has null gaps,
    // which findSubsystem treats as not found yet.
    if (subsystemBySlot_.size() <= slot) subsystemBySlot_.resize(slot + 1, nullptr);
    subsystemBySlot_[slot] = system;
}

std::vector<SubsystemPhase> World::subsystemOrder() const {
    std::vector<SubsystemPhase> out;
    for (const SubsystemEntry& e : subsystems_) out.push_back(e.phase);
    return out;
}

const char* subsystemPhaseName(SubsystemPhase phase) {
    switch (phase) {
        case SubsystemPhase::Input: return "input";
        case SubsystemPhase::Physics: return "physics";
        case SubsystemPhase::Navigation: return "navigation";
        case SubsystemPhase::Ui: return "ui";
        case SubsystemPhase::Tweens: return "tweens";
        case SubsystemPhase::Animators: return "animators";
        case SubsystemPhase::Cameras: return "cameras";
        case SubsystemPhase::Services: return "services";
        case SubsystemPhase::Render: return "render";
    }
    // Reached only by a value that is none of the phases above.
    return "?";
}

std::string World::defaultDataDir() { return Platform::defaultDataDir(); }

Preferences& World::preferences() {
    if (!preferences_) {
        // Without a data folder the preferences live in memory only.
        if (!dataDir_.empty()) fs::createDirectories(dataDir_);
        preferences_ = std::make_unique<Preferences>(dataDir_.empty() ? std::string()
                                                                      : fs::join(dataDir_, "preferences.json"));
    }
    return *preferences_;
}

Resources& World::resources() {
    // Made on first use and kept, so later calls return the same object.
    if (!resources_) resources_ = std::make_unique<Resources>(*this);
    return *resources_;
}

}  // namespace engine
