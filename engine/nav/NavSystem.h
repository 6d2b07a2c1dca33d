#pragma once
// Moves every navigation agent once per frame, after Update, routines and delayed calls (so a
// destination set in Update is walked in the same frame), by the frame's scaled time: a time scale
// of 3 walks three times as far, 0 stands still. Agents move one after the other in the order they
// woke (creation order); nothing is threaded or ordered by address, so equal runs give
// bit-identical positions.
//
// Surfaces and agents register themselves when they wake and leave when destroyed; agents also join
// the walk when enabled and leave it when disabled, so a frame visits only the agents that move.
#include <cstdint>
#include <vector>

#include "engine/core/ActiveList.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavSystem final : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Navigation;
    void afterUpdate(World& world) override;
    void sceneUnloaded(World& world) override;

    // Moves the active agents by dt scaled seconds (what afterUpdate does with the frame time).
    void step(float dt);

    void addSurface(NavMeshSurface& surface);
    void removeSurface(NavMeshSurface& surface);
    // Registers the agent (once) and returns its place in the walk order.
    std::uint64_t addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    // The agent's onEnable and onDisable: which agents the walk visits.
    void agentEnabled(NavMeshAgent& agent, std::uint64_t order);
    void agentDisabled(std::uint64_t order);

    // Live registrations, in registration order (inactive ones included).
    std::vector<NavMeshSurface*> surfaces() const;
    std::vector<NavMeshAgent*> agents() const;

    // The active surface of this agent type for a point: among built ones the one whose walkable
    // bounds are nearest (`preferred` wins ties, then registration order); if none is built, the
    // first active one of the type, so the agent is placed as soon as it gets built. Null if none.
    NavMeshSurface* findSurface(int agentTypeID, const Vec3& position, const NavMeshSurface* preferred) const;

private:
    void compact();

    std::vector<Ref<NavMeshSurface>> surfaces_;
    std::vector<Ref<NavMeshAgent>> agents_;
    ActiveList walking_;  // the enabled agents on active objects, in registration order
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
