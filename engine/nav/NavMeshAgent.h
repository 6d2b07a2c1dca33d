#pragma once
// Walks its scene object over a NavMeshSurface of the same agentTypeID. The NavSystem moves it once
// per frame by scaled time and writes the object's world position and (turning at angularSpeed
// towards the direction of travel) its rotation.
//
// The fields are read every frame, so they can be changed at any time. Moving the object by other
// means (a tween, a parent, setPosition) counts as a warp: the agent continues from there, or waits
// off the surface if there is no walkable point near. A disabled agent does not move; enabling it
// again puts it where its object is.
//
// An agent at rest (stopped, without a path, or at its stopping point, with no speed left) costs the
// frame only a check that nothing it depends on changed: its fields, its object's position, its
// surface (enabled, same agent type, same mesh version). Any change, or a call that alters the path,
// gives it a full step again.
//
//   auto& agent = chef.addComponent<engine::NavMeshAgent>();
//   agent.speed = 2.0f;
//   agent.setDestination(stove.transform().position());
//   ... if (agent.hasArrived()) ...
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavMeshSurface;
class NavSystem;

class NavMeshAgent : public Behaviour<NavMeshAgent> {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;  // for the game's use; clearance comes from the surface's agentRadius
    int agentTypeID = 0;
    bool autoBraking = true;
    bool updatePosition = true;  // write the object's position
    bool updateRotation = true;  // write the object's rotation
    bool isStopped = false;      // keeps the path but does not move

    // The destination is put onto the surface (nearest walkable point) and planned on the next
    // move; false when the point is not finite or nothing walkable is near it.
    bool setDestination(const Vec3& target);
    // Puts the agent (and its object) on the walkable point nearest `position` now, keeping the
    // destination. False when nothing walkable is near; then nothing changes.
    bool warp(const Vec3& position);
    void stop() { setStoppedNow(true); }
    void resume() { setStoppedNow(false); }
    void resetPath() { runtime_.agent.resetPath(); }

    bool pathPending() const { return runtime_.agent.pathPending(); }
    bool hasPath() const { return runtime_.agent.hasPath(); }
    NavPathStatus pathStatus() const { return runtime_.agent.pathStatus(); }
    // +inf while a path is pending, 0 without a path.
    float remainingDistance() const { return runtime_.agent.remainingDistance(); }
    bool hasArrived() const { return runtime_.agent.hasArrived(); }
    Vec3 velocity() const;
    Vec3 destination() const { return runtime_.agent.destination(); }
    Vec3 nextPosition() const { return runtime_.agent.position(); }
    std::vector<Vec3> pathCorners() const { return runtime_.agent.pathCorners(); }
    bool isOnNavMesh() const { return runtime_.agent.isOnSurface(); }
    // The surface the agent walks on (or waits for), if any.
    NavMeshSurface* surface() const { return runtime_.surface.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Called by NavSystem.
    void navStep(float dt);
    // Place in NavSystem's walk (registration order); 0 before the agent woke.
    std::uint64_t walkOrder() const { return runtime_.order; }

private:
    // Runtime state; a copied component (a clone) starts afresh.
    struct Runtime {
        NavAgent agent;
        Ref<NavMeshSurface> surface;
        Vec3 lastPosition{0.0f};  // object position after the last sync
        bool synced = false;      // false: take the object's position at the next sync
        std::uint64_t order = 0;  // see walkOrder()
        // The last full step left the agent at rest, with updatePosition and updateRotation as below;
        // cleared by everything that can set it moving.
        bool resting = false;
        bool restingUpdatePosition = true;
        bool restingUpdateRotation = true;
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) = delete;
    };

    NavSystem& system() const;
    // Chooses the surface for `position`, keeping the current one while it is usable.
    void bind(const Vec3& position, bool reconsider);
    // Brings the agent up to date with the fields and the object before it is used.
    void syncIn();
    void writeBack(const Vec3& position, const Quat& rotation);
    // At rest, and nothing a full step reads has changed since: that step would change nothing.
    bool stillResting();
    void setStoppedNow(bool stopped);

    Runtime runtime_;
};

}  // namespace engine
