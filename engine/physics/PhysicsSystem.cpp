#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Pair filter: plain colliders only want triggers, triggers want everything.
constexpr std::uint32_t kSolidLayer = 1u;
constexpr std::uint32_t kTriggerLayer = 2u;

// An object (or one of its parents) already on its way out in the current destruction pass.
bool doomed(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->sceneObject().markedForDestroy()) return true;
    return false;
}

unsigned hookOf(TriggerPhase phase) {
    switch (phase) {
        case TriggerPhase::Enter: return Component::kTriggerEnter;
        case TriggerPhase::Stay: return Component::kTriggerStay;
        case TriggerPhase::Exit: return Component::kTriggerExit;
    }
    return 0;
}

void call(TriggerPhase phase, Component& receiver, Collider& other) {
    switch (phase) {
        case TriggerPhase::Enter: receiver.onTriggerEnter(other); break;
        case TriggerPhase::Stay: receiver.onTriggerStay(other); break;
        case TriggerPhase::Exit: receiver.onTriggerExit(other); break;
    }
}

}  // namespace

PhysicsSystem::~PhysicsSystem() {
    for (Entry& e : entries_) e.collider->physics_ = nullptr;
}

PhysicsSystem::Entry* PhysicsSystem::find(ColliderId id) {
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

const PhysicsSystem::Entry* PhysicsSystem::find(ColliderId id) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, ColliderId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

Collider* PhysicsSystem::live(Collider* c, ColliderId id, std::uint64_t forgets) const {
    if (forgets == forgets_) return c;
    const Entry* e = find(id);
    return e ? e->collider : nullptr;
}

void PhysicsSystem::enroll(Collider& c) {
    // Placed and switched on by the next fixed step's sync, like every other collider.
    ColliderDesc desc;
    desc.enabled = false;
    desc.user = &c;
    c.id_ = triggers_.add(desc);
    c.physics_ = this;
    c.placed_ = false;
    c.switchedOn_ = false;
    entries_.push_back({c.id_, &c});
}

void PhysicsSystem::wake(Collider& c) {
    if (c.physics_ != this || c.syncing_) return;
    c.syncing_ = true;
    syncing_.insert(std::lower_bound(syncing_.begin(), syncing_.end(), c.id_,
                                     [](const Collider* x, ColliderId v) { return x->id_ < v; }),
                    &c);
}

void PhysicsSystem::forget(Collider& c) {
    if (Entry* e = find(c.id_)) entries_.erase(entries_.begin() + (e - entries_.data()));
    if (c.syncing_) std::erase(syncing_, &c);
    triggers_.remove(c.id_);
    ++forgets_;
    c.physics_ = nullptr;
    c.id_ = {};
    c.syncing_ = false;
    c.placed_ = false;
    c.switchedOn_ = false;
}

void PhysicsSystem::release(Collider& leaving) {
    const ColliderId leavingId = leaving.id_;
    const std::vector<ColliderId> touched = triggers_.contactsOf(leavingId);
    forget(leaving);
    // Exits for the step-reported contacts go out now, while `leaving` can still be read; the trigger
    // world's own exits for them next step name an id we no longer know and are dropped.
    std::vector<Delivery> list;
    for (ColliderId id : touched) {
        const Entry* e = find(id);
        if (!e || !e->collider->inSimulation_ || doomed(e->collider->sceneObject())) continue;
        list.push_back(makeDelivery(TriggerPhase::Exit, *e->collider, id, leaving, leavingId));
    }
    deliver(list);
}

void PhysicsSystem::sync(Collider& c) {
    if (!c.inSimulation_) {
        if (c.switchedOn_) triggers_.setEnabled(c.id_, false);
        c.switchedOn_ = false;
        return;
    }
    const bool trigger = c.isTrigger;
    // Noted before the pose is read, so any later move shows as a new version.
    const std::uint64_t version = c.sceneObject().transform().worldVersion();
    if (c.placed_ && version == c.placedVersion_ && trigger == c.placedTrigger_ && c.hasShape(c.placedShape_)) {
        if (!c.switchedOn_) triggers_.setEnabled(c.id_, true);
        c.switchedOn_ = true;
        return;
    }
    ColliderShape shape = c.localShape();
    // Colliders of one object share a group; only equality of the value matters.
    const auto group = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&c.sceneObject()));
    try {
        triggers_.place(c.id_, shape, c.worldPose(), trigger ? kTriggerLayer : kSolidLayer,
                        trigger ? kSolidLayer | kTriggerLayer : kTriggerLayer, group);
        c.placedShape_ = std::move(shape);
        c.placedVersion_ = version;
        c.placedTrigger_ = trigger;
        c.placed_ = true;
        c.switchedOn_ = true;
        c.badLogged_ = false;
    } catch (const std::invalid_argument& err) {
        if (!c.badLogged_)
            Log::error("Collider on '" + c.sceneObject().name() + "' takes no part in contacts: " + err.what());
        c.badLogged_ = true;
        c.placed_ = false;
        if (c.switchedOn_) triggers_.setEnabled(c.id_, false);
        c.switchedOn_ = false;
    }
}

PhysicsSystem::Delivery PhysicsSystem::makeDelivery(TriggerPhase phase, Collider& self, ColliderId selfId,
                                                    Collider& other, ColliderId otherId) {
    const std::uint64_t a = self.creationOrder_;
    const std::uint64_t b = other.creationOrder_;
    return {phase, &self, &other, selfId, otherId, std::min(a, b), std::max(a, b), a};
}

void PhysicsSystem::fixedStep(World&) {
    std::size_t kept = 0;
    const std::size_t count = syncing_.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Most colliders are only checked, and each lies apart on the heap with its transform: ask for
        // those a few places ahead early, so their memory is on its way while this one is checked.
        if (k + 4 < count) {
            const char* ahead = reinterpret_cast<const char*>(syncing_[k + 4]);
            for (std::size_t line = 0; line < sizeof(BoxCollider); line += 64)  // about any collider's size
                __builtin_prefetch(ahead + line);
        }
        if (k + 2 < count) __builtin_prefetch(&syncing_[k + 2]->sceneObject().transform());
        Collider* c = syncing_[k];
        // sync()'s first test inline: most colliders stand as they were placed, and are already on.
        const bool unchanged = c->inSimulation_ && c->placed_ && c->switchedOn_ &&
                               c->sceneObject().transform().worldVersion() == c->placedVersion_ &&
                               c->isTrigger == c->placedTrigger_ && c->hasShape(c->placedShape_);
        if (!unchanged) sync(*c);
        if (c->inSimulation_)
            syncing_[kept++] = c;
        else
            c->syncing_ = false;  // switched off by this sync; nothing to do until it comes back
    }
    syncing_.resize(kept);
    const std::vector<TriggerEvent>& events = triggers_.step();

    deliveries_.clear();
    for (const TriggerEvent& ev : events) {
        // Every collider in the trigger world is one we know; one that left it by being destroyed is
        // named only as the other side of an exit, and has had its exits already.
        if (ev.otherLeft && !triggers_.contains(ev.other)) continue;
        deliveries_.push_back(makeDelivery(ev.phase, *static_cast<Collider*>(ev.selfUser), ev.self,
                                           *static_cast<Collider*>(ev.otherUser), ev.other));
    }
    deliver(deliveries_);
}

void PhysicsSystem::deliver(std::vector<Delivery>& list) {
    std::sort(list.begin(), list.end(), [](const Delivery& x, const Delivery& y) {
        return std::tie(x.pairLow, x.pairHigh, x.selfOrder) < std::tie(y.pairLow, y.pairHigh, y.selfOrder);
    });
    std::vector<Ref<Component>> own;
    std::vector<Ref<Component>>& receivers = delivering_ ? own : receivers_;
    struct Guard {
        bool& flag;
        bool was;
        ~Guard() { flag = was; }
    } guard{delivering_, delivering_};
    delivering_ = true;
    const std::uint64_t forgets = forgets_;
    for (const Delivery& d : list) {
        Collider* self = live(d.self, d.selfId, forgets);
        if (!self || !live(d.other, d.otherId, forgets)) continue;
        receivers.clear();
        // Only components that listen for this phase: most colliders' objects have none (chairs, spots).
        const unsigned hook = hookOf(d.phase);
        for (const auto& c : self->sceneObject().components())
            if (c->triggerHooks() & hook) receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers) {
            // Anything may have changed in the previous call.
            Component* receiver = r.get();
            self = live(d.self, d.selfId, forgets);
            Collider* other = live(d.other, d.otherId, forgets);
            if (!self || !other || !self->inSimulation_) break;
            if (!receiver || !receiver->isActiveAndEnabled()) continue;
            call(d.phase, *receiver, *other);
        }
    }
    receivers.clear();
}

bool PhysicsSystem::touching(const Collider& a, const Collider& b) const {
    return a.physics_ == this && b.physics_ == this && triggers_.touching(a.id_, b.id_);
}

std::vector<Collider*> PhysicsSystem::contactsOf(const Collider& c) const {
    std::vector<Collider*> out;
    if (c.physics_ != this) return out;
    for (ColliderId id : triggers_.contactsOf(c.id_))
        if (const Entry* e = find(id)) out.push_back(e->collider);
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->creationOrder() < y->creationOrder(); });
    return out;
}

}  // namespace engine
