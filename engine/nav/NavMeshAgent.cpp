#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace engine {

NavSystem& NavMeshAgent::system() const { return sceneObject().scene().world().subsystem<NavSystem>(); }

void NavMeshAgent::awake() { system().addAgent(*this); }

void NavMeshAgent::onEnable() { runtime_.synced = false; }

void NavMeshAgent::onDestroy() {
    if (NavSystem* s = sceneObject().scene().world().findSubsystem<NavSystem>()) s->removeAgent(*this);
}

void NavMeshAgent::bind(const Vec3& position, bool reconsider) {
    NavMeshSurface* current = runtime_.surface.get();
    const bool usable =
        current && current->isActiveAndEnabled() && current->agentTypeID == agentTypeID && current->isBuilt();
    if (usable && !reconsider) return;
    NavMeshSurface* pick = system().findSurface(agentTypeID, position, usable ? current : nullptr);
    runtime_.surface = pick;
    runtime_.agent.setSurface(pick ? pick->sharedSurface() : nullptr);  // no-op for the same surface
}

void NavMeshAgent::syncIn() {
    NavAgentParams& p = runtime_.agent.params();
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.radius = radius;
    p.autoBraking = autoBraking;
    if (runtime_.agent.isStopped() != isStopped) runtime_.agent.setStopped(isStopped);

    const Vec3 position = transform().position();
    const bool movedElsewhere = !runtime_.synced || (updatePosition && position != runtime_.lastPosition);
    bind(position, movedElsewhere);
    if (movedElsewhere) {
        if (!runtime_.agent.warp(position)) runtime_.agent.teleport(position);
        runtime_.lastPosition = position;
        runtime_.synced = true;
    }
    runtime_.agent.setRotation(transform().rotation());
}

void NavMeshAgent::writeBack(const Vec3& position, const Quat& rotation) {
    Transform& t = transform();
    if (runtime_.agent.isOnSurface()) {
        if (updatePosition && runtime_.agent.position() != position) t.setPosition(runtime_.agent.position());
        if (updateRotation && runtime_.agent.rotation() != rotation) t.setRotation(runtime_.agent.rotation());
    }
    // Read back: under a parent the stored local position can round differently.
    runtime_.lastPosition = t.position();
}

void NavMeshAgent::navStep(float dt) {
    syncIn();
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    runtime_.agent.step(dt);
    writeBack(position, rotation);
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    syncIn();
    return runtime_.agent.setDestination(target);
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    syncIn();
    bind(position, true);
    if (!runtime_.agent.warp(position)) return false;
    Transform& t = transform();
    if (updatePosition) t.setPosition(runtime_.agent.isOnSurface() ? runtime_.agent.position() : position);
    runtime_.lastPosition = t.position();
    runtime_.synced = true;
    return true;
}

Vec3 NavMeshAgent::velocity() const { return isActiveAndEnabled() ? runtime_.agent.velocity() : Vec3{0.0f}; }

void NavMeshAgent::setStoppedNow(bool stopped) {
    isStopped = stopped;
    runtime_.agent.setStopped(stopped);
}

}  // namespace engine
