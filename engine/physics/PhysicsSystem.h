#pragma once
// Trigger contacts for the colliders of a world (World::subsystem<PhysicsSystem>(), created by the
// first collider that is enabled). In every fixed step, after all FixedUpdates, it reads each collider's
// pose and shape (the pose only where the transform's world version moved since it was placed, the shape
// through hasShape), finds the contacts and delivers onTriggerEnter / onTriggerStay / onTriggerExit to
// every active and enabled component on the collider's object that overrides that hook, the other
// collider as argument.
// No fixed steps (time scale 0) means no contact changes at all.
//
// Order: all events of a step are collected first, then delivered by pair (lower creation order first,
// then higher), and within a pair to the earlier collider's object first; on one object components hear
// in the order they were attached. Before every single call the receiver and the other collider are
// checked again, so callbacks may deactivate, disable or destroy anything.
//
// Ends of contact:
// - The two parted: both sides get an exit in the next fixed step.
// - A collider left the simulation (its component disabled, its object or a parent deactivated): the
//   contact ends in the next fixed step; the other side gets an exit naming the collider that left (it
//   still exists, inactive). The side that left hears nothing. Back again before that step, nothing
//   happened. A collider never takes part while its size or pose is bad (NaN, negative size); this is
//   logged and treated like leaving.
// - A collider is destroyed (its object, a parent, the component itself, or a scene unload): every
//   collider still in the simulation that touched it gets its exit at once, during the destruction, while
//   the destroyed one and its object can still be read (tag, name, components). Receivers that are being
//   destroyed in the same pass, or already left the simulation, hear nothing. Nothing is ever delivered
//   to a destroyed component or named after a freed collider.
// So every enter a component heard is followed by an exit, unless its own object or collider left.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

class Collider;
class Component;
class World;

class PhysicsSystem final : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Physics;
    PhysicsSystem() = default;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    ~PhysicsSystem() override;

    void fixedStep(World& world) override;

    // Contacts as found by the last fixed step.
    bool touching(const Collider& a, const Collider& b) const;
    // The colliders touching `c`, in creation order.
    std::vector<Collider*> contactsOf(const Collider& c) const;
    // Colliders known to the system (enabled at least once and not destroyed).
    std::size_t colliderCount() const { return entries_.size(); }
    // Colliders the next fixed step reads (those in the simulation and those that just left it).
    std::size_t syncingCount() const { return syncing_.size(); }
    std::uint64_t stepCount() const { return triggers_.stepCount(); }
    const TriggerWorld& triggerWorld() const { return triggers_; }

private:
    friend class Collider;

    struct Entry {
        ColliderId id;
        Collider* collider;
    };
    // Colliders by pointer and id: a pointer is used only while the id is still known (see live()).
    struct Delivery {
        TriggerPhase phase;
        Collider* self;
        Collider* other;
        ColliderId selfId;
        ColliderId otherId;
        std::uint64_t pairLow;
        std::uint64_t pairHigh;
        std::uint64_t selfOrder;
    };

    void enroll(Collider& c);
    // The collider (re)joined the simulation: the fixed steps sync it until it has left.
    void wake(Collider& c);
    void release(Collider& c);
    void forget(Collider& c);
    Entry* find(ColliderId id);
    const Entry* find(ColliderId id) const;
    void sync(Collider& c);
    static Delivery makeDelivery(TriggerPhase phase, Collider& self, ColliderId selfId, Collider& other,
                                 ColliderId otherId);
    void deliver(std::vector<Delivery>& list);
    // `c` if it has not been forgotten since `forgets` was read, else null.
    Collider* live(Collider* c, ColliderId id, std::uint64_t forgets) const;

    TriggerWorld triggers_;
    std::vector<Entry> entries_;  // sorted by id, which is the order of enrolment
    // The colliders in the simulation, and those that left it since the last step (they are switched off
    // there once); by id. Colliders that stay out cost the steps nothing.
    std::vector<Collider*> syncing_;
    std::uint64_t forgets_ = 0;  // colliders forgotten so far: while it stands, every known pointer holds
    // Scratch of a step, kept for their capacity. A delivery reached again from inside a callback (a
    // scene unloaded there) uses its own.
    std::vector<Delivery> deliveries_;
    std::vector<Ref<Component>> receivers_;
    bool delivering_ = false;
};

}  // namespace engine
