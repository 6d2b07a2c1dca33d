#pragma once
// Base of the trigger collider components. A collider gives its scene object a volume in the world's
// PhysicsSystem; every fixed step the system reads the object's world position, rotation and scale and
// tells the components of both objects when a contact starts, goes on or ends
// (Component::onTriggerEnter / onTriggerStay / onTriggerExit, the other collider as argument).
//
// Which pairs meet: two colliders on different scene objects whose volumes overlap (touching counts),
// when at least one of them is a trigger (`isTrigger`). Two plain colliders never meet, and colliders of
// one object never meet each other. There is no rigid-body requirement and no layer matrix.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Primitives.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // The volume in the object's local space, from the component's current fields.
    virtual ColliderShape localShape() const = 0;
    // Whether localShape() is `shape` now; cheaper, as the physics steps ask it of every collider.
    virtual bool hasShape(const ColliderShape& shape) const = 0;
    // The object's world position, rotation and lossy scale, as the system reads them each fixed step.
    Pose worldPose() const;
    // The volume in the world right now (not as of the last fixed step). Throws std::invalid_argument
    // for a bad size or pose.
    WorldShape worldShape() const;
    Aabb bounds() const;

    // Colliders are ordered by creation (a clone counts as created when it is instantiated); events of
    // one fixed step are delivered in this order.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // Whether the collider currently takes part in contacts (enabled on an active object).
    bool inSimulation() const { return inSimulation_; }

    // Registration with the PhysicsSystem follows these hooks; they cannot be overridden.
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

protected:
    Collider();
    Collider(const Collider& other);

private:
    friend class PhysicsSystem;

    std::uint64_t creationOrder_;
    PhysicsSystem* physics_ = nullptr;
    ColliderId id_;
    bool inSimulation_ = false;
    // The system's record of what its trigger world holds for this collider, so a fixed step passes over
    // colliders whose shape, trigger flag and world pose (by the transform's world version) are unchanged.
    ColliderShape placedShape_;
    std::uint64_t placedVersion_ = 0;
    bool placed_ = false;         // placedShape_ at the pose of placedVersion_ is in the trigger world
    bool placedTrigger_ = false;
    bool switchedOn_ = false;     // enabled in the trigger world
    bool badLogged_ = false;
    bool syncing_ = false;        // in the system's syncing list
};

// Cloning and type info for a concrete collider (`class BoxCollider : public ColliderType<BoxCollider>`).
template <class D>
using ColliderType = Behaviour<D, Collider>;

}  // namespace engine
