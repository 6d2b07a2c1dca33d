#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

std::uint64_t nextCreationOrder() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Collider::Collider() : creationOrder_(nextCreationOrder()) {}

// A copy is a new collider: later in the order, and not yet known to any physics system.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), creationOrder_(nextCreationOrder()) {}

Collider::~Collider() {
    // Only reached with a registration left if the world skipped the destroy hook.
    if (physics_) physics_->forget(*this);
}

Pose Collider::worldPose() const {
    const Transform& t = transform();
    return Pose{t.position(), t.rotation(), t.lossyScale()};
}

WorldShape Collider::worldShape() const {
    const ColliderShape shape = localShape();
    const Pose pose = worldPose();
    validateShape(shape);
    validatePose(pose);
    return toWorld(shape, pose);
}

Aabb Collider::bounds() const { return boundsOf(worldShape()); }

void Collider::onEnable() {
    if (!physics_) sceneObject().scene().world().subsystem<PhysicsSystem>().enroll(*this);
    inSimulation_ = true;
    physics_->wake(*this);
}

void Collider::onDisable() { inSimulation_ = false; }

void Collider::onDestroy() {
    inSimulation_ = false;
    if (physics_) physics_->release(*this);
}

}  // namespace engine
