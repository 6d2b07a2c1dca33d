#pragma once
// Base of everything attached to a scene object. The world calls the hooks below in a fixed order (see
// World.h). Concrete components derive from Behaviour<Self>, which supplies cloning and the type info.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class CloneMap;

class Component {
public:
    Component() : token_(std::make_shared<LifeToken>()) {}
    // A copy is a new component: it gets its own liveness token and no owner yet.
    Component(const Component& other) : token_(std::make_shared<LifeToken>()), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Hooks, in the order the world calls them over a component's life.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // App life cycle, delivered to every live component.
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationQuit() {}

    // Which of fixedUpdate, update and lateUpdate this class overrides (FrameHook bits): the frame loop
    // walks only the components that have work in a phase.
    enum FrameHook : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u };
    virtual unsigned frameHooks() const { return kFixedUpdate | kUpdate | kLateUpdate; }
    // Which trigger hooks the class overrides, so contacts are only told to those that listen.
    enum TriggerHook : unsigned { kTriggerEnter = 1u, kTriggerStay = 2u, kTriggerExit = 4u };
    virtual unsigned triggerHooks() const { return kTriggerEnter | kTriggerStay | kTriggerExit; }

    virtual std::unique_ptr<Component> clone() const = 0;
    // Points references into a cloned template subtree at the matching parts of the copy.
    virtual void remapRefs(const CloneMap& map) {}
    virtual const TypeInfo& typeInfo() const = 0;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    LifeTokenPtr lifeToken() const { return token_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Read for every listed component in every walk of the frame, so it looks only at the component
    // itself: its owner's active state is mirrored here whenever that changes (see ownerActive_).
    bool isActiveAndEnabled() const { return enabled_ && ownerActive_ && !destroyed_; }
    bool awakened() const { return awakened_; }
    bool started() const { return started_; }

    // Timed routines owned by this component; they end when it is destroyed or its object deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed calls of methods registered in the type info (scaled time).
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

private:
    friend class SceneObject;
    friend class World;

    LifeTokenPtr token_;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    // The owner's activeInHierarchy, copied by the owner as it is attached, cloned or changes state
    // (false without an owner).
    bool ownerActive_ = false;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    std::size_t slot_ = SIZE_MAX;  // index in the world's list of awakened components
    std::uint64_t order_ = 0;      // when it woke up: the order of every walk of the frame
};

// CRTP base: `class Chef : public engine::Behaviour<Chef>`. A class may add
// `static void describe(engine::TypeBuilder<Chef>& t)` to register methods callable by name. A component
// that derives from an intermediate component (Image from Graphic) names it as `Base`:
// `class Image : public engine::Behaviour<Image, Graphic>`; `Base` must be copy-constructible.
template <class D, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "Base must be a component");

public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }
    const TypeInfo& typeInfo() const override { return staticTypeInfo(); }
    unsigned frameHooks() const override {
        // A hook the class (or a base between it and Component) does not override is still Component's own.
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&D::fixedUpdate), void (Component::*)()>) hooks |= Component::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&D::update), void (Component::*)()>) hooks |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&D::lateUpdate), void (Component::*)()>) hooks |= Component::kLateUpdate;
        return hooks;
    }
    unsigned triggerHooks() const override {
        using Hook = void (Component::*)(Collider&);
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&D::onTriggerEnter), Hook>) hooks |= Component::kTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&D::onTriggerStay), Hook>) hooks |= Component::kTriggerStay;
        if constexpr (!std::is_same_v<decltype(&D::onTriggerExit), Hook>) hooks |= Component::kTriggerExit;
        return hooks;
    }
    static const TypeInfo& staticTypeInfo() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.name = demangleTypeName(typeid(D).name());
            TypeBuilder<D> b(i);
            D::describe(b);
            return i;
        }();
        return info;
    }
    static void describe(TypeBuilder<D>&) {}
};

}  // namespace engine
