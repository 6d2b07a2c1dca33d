/*
 * Connects a scene object to its NavAgent in both directions each time NavSystem calls navStep().
 * Fields and the object's pose are copied into the agent, the agent steps, and its new pose is
 * written back to the transform. lastPosition ties the two halves together: it holds where this
 * code last left the object, so a different position at the next sync means something else moved
 * it. The resting flag lets navStep() return early, so code that can set the agent moving has to
 * clear it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// Bit for bit: a field set to -0 or to another NaN is a change like any other.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

NavSystem& NavMeshAgent::system() const { return sceneObject().scene().world().subsystem<NavSystem>(); }

void NavMeshAgent::awake() { runtime_.order = system().addAgent(*this); }

// Clearing synced makes the next syncIn() take the object's position as a warp, wherever it went
// while disabled.
void NavMeshAgent::onEnable() {
    runtime_.synced = false;
    runtime_.resting = false;
    system().agentEnabled(*this, runtime_.order);
}

void NavMeshAgent::onDisable() {
    // The system is only looked up here, and without one there is nothing to unregister from.
    if (NavSystem* s = sceneObject().scene().world().findSubsystem<NavSystem>()) s->agentDisabled(runtime_.order);
}

void NavMeshAgent::onDestroy() {
    if (NavSystem* s = sceneObject().scene().world().findSubsystem<NavSystem>()) s->removeAgent(*this);
}

void NavMeshAgent::bind(const Vec3& position, bool reconsider) {
    NavMeshSurface* current = runtime_.surface.get();
    const bool usable =
        current && current->isActiveAndEnabled() && current->agentTypeID == agentTypeID && current->isBuilt();
    // A surface that is disabled, unbuilt or of another agent type is searched for again at every
    // sync; a usable one is reconsidered only after a jump.
    if (usable && !reconsider) return;
    NavMeshSurface* pick = system().findSurface(agentTypeID, position, usable ? current : nullptr);
    runtime_.surface = pick;
    runtime_.agent.setSurface(pick ? pick->sharedSurface() : nullptr);  // no-op for the same surface
}

void NavMeshAgent::syncIn() {
    runtime_.resting = false;
    NavAgentParams& p = runtime_.agent.params();
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.radius = radius;
    p.autoBraking = autoBraking;
    if (runtime_.agent.isStopped() != isStopped) runtime_.agent.setStopped(isStopped);

    const Vec3 position = transform().position();
    // With updatePosition off the object may drift from the agent, so a difference is not taken as
    // a move.
    const bool movedElsewhere = !runtime_.synced || (updatePosition && position != runtime_.lastPosition);
    bind(position, movedElsewhere);
    if (movedElsewhere) {
        // Binding comes first so that the warp lands on the surface chosen for this position. If
        // the warp finds nothing walkable, teleport() leaves the agent off the surface, and its
        // later steps keep trying to place it.
        if (!runtime_.agent.warp(position)) runtime_.agent.teleport(position);
        runtime_.lastPosition = position;
        runtime_.synced = true;
    }
    runtime_.agent.setRotation(transform().rotation());
}

void NavMeshAgent::writeBack(const Vec3& position, const Quat& rotation) {
    Transform& t = transform();
    // An agent off the surface leaves the object where it is. Equal values are not written, so a
    // standing agent does not touch its transform.
    if (runtime_.agent.isOnSurface()) {
        if (updatePosition && runtime_.agent.position() != position) t.setPosition(runtime_.agent.position());
        if (updateRotation && runtime_.agent.rotation() != rotation) t.setRotation(runtime_.agent.rotation());
    }
    // Read back: under a parent the stored local position can round differently.
    runtime_.lastPosition = t.position();
}

bool NavMeshAgent::stillResting() {
    const Runtime& r = runtime_;
    if (!r.resting) return false;
    // What syncIn() copies or compares.
    const NavAgentParams& p = r.agent.params();
    if (!same(p.speed, speed) || !same(p.acceleration, acceleration) || !same(p.angularSpeed, angularSpeed) ||
        !same(p.stoppingDistance, stoppingDistance) || !same(p.radius, radius) || p.autoBraking != autoBraking ||
        r.agent.isStopped() != isStopped || r.restingUpdatePosition != updatePosition ||
        r.restingUpdateRotation != updateRotation)
        return false;
    // What bind() checks to keep the surface, and the mesh the agent stands on.
    const NavMeshSurface* s = r.surface.get();
    // A rebuilt mesh ends the rest too, because the agent may have to be placed again and replan.
    if (!s || !s->isActiveAndEnabled() || s->agentTypeID != agentTypeID || !s->isBuilt() ||
        !r.agent.onSurfaceAsPlaced())
        return false;
    // The object was not moved by anything else (the heading is not read while the agent stands).
    return !updatePosition || !(transform().position() != r.lastPosition);
}

void NavMeshAgent::navStep(float dt) {
    if (stillResting()) return;
    syncIn();
    // Taken after syncIn() but before the step, so writeBack() also sees a shift made by the warp
    // onto the surface.
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    runtime_.agent.step(dt);
    writeBack(position, rotation);
    runtime_.resting = runtime_.synced && runtime_.agent.atRest();
    // Remembered because a switched flag can call for a write: turning updatePosition back on
    // makes writeBack() bring the object to the agent.
    runtime_.restingUpdatePosition = updatePosition;
    runtime_.restingUpdateRotation = updateRotation;
}


bool NavMeshAgent::setDestination(const Vec3& target) {
    // Syncing first binds a surface to check the target against, and ends the rest so that the
    // next navStep() plans the path.
    syncIn();
    return runtime_.agent.setDestination(target);
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    syncIn();
    bind(position, true);
    if (!runtime_.agent.warp(position)) return false;
    Transform& t = transform();
    // The agent also accepts a warp while no built surface exists; the object then goes to the raw
    // position until the agent can be placed.
    if (updatePosition) t.setPosition(runtime_.agent.isOnSurface() ? runtime_.agent.position() : position);
    runtime_.lastPosition = t.position();
    runtime_.synced = true;
    return true;
}

// A disabled agent is no longer stepped, so its stored velocity could be stale.
Vec3 NavMeshAgent::velocity() const { return isActiveAndEnabled() ? runtime_.agent.velocity() : Vec3{0.0f}; }

void NavMeshAgent::setStoppedNow(bool stopped) {
    // Field and agent are set together, so the stop holds at once and the next syncIn() finds no
    // difference.
    runtime_.resting = false;
    isStopped = stopped;
    runtime_.agent.setStopped(stopped);
}

}  // namespace engine
