/*
 * Keeps the registered navigation surfaces and agents, moves the enabled agents each frame and
 * picks a surface for an agent. Registration hands each agent a growing order number, which
 * agentEnabled() and agentDisabled() then use to put it on the walking list or take it off. The
 * lists hold Ref handles that can go dead, so readers test them and compact() drops the dead ones.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void NavSystem::afterUpdate(World& world) { step(world.time().deltaTime); }

void NavSystem::sceneUnloaded(World&) { compact(); }

void NavSystem::step(float dt) {
    // Agents neither create nor destroy anything while they move, so the list is stable here. The list
    // follows onEnable and onDisable; a component switched off inside a lifecycle batch hears its
    // onDisable only later, hence the check of its own flag.
    walking_.forEach([dt](Component& c) {
        // The cast holds because agentEnabled() is the one place that adds to this list, and it
        // takes a NavMeshAgent.
        if (c.enabled()) static_cast<NavMeshAgent&>(c).navStep(dt);
    });
}

void NavSystem::addSurface(NavMeshSurface& surface) {
    for (const auto& r : surfaces_)
        if (r.get() == &surface) return;
    compact();
    surfaces_.emplace_back(&surface);
}

void NavSystem::removeSurface(NavMeshSurface& surface) {
    // Compares addresses through rawUnchecked(), since get() can return null for a component that
    // is no longer alive.
    std::erase_if(surfaces_, [&](const Ref<NavMeshSurface>& r) { return r.rawUnchecked() == &surface; });
}

std::uint64_t NavSystem::addAgent(NavMeshAgent& agent) {
    for (const auto& r : agents_)
        if (r.get() == &agent) return agent.walkOrder();
    compact();
    agents_.emplace_back(&agent);
    // Pre-increment makes the first order 1, which leaves 0 free to mean "not registered".
    return ++nextOrder_;
}

void NavSystem::removeAgent(NavMeshAgent& agent) {
    walking_.remove(agent.walkOrder());
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r.rawUnchecked() == &agent; });
}

void NavSystem::agentEnabled(NavMeshAgent& agent, std::uint64_t order) {
    // An agent enabled before it was registered has order 0 and is not added.
    if (order != 0) walking_.add(&agent, order);
}

void NavSystem::agentDisabled(std::uint64_t order) { walking_.remove(order); }

std::vector<NavMeshSurface*> NavSystem::surfaces() const {
    std::vector<NavMeshSurface*> out;
    for (const auto& r : surfaces_)
        if (NavMeshSurface* s = r.get()) out.push_back(s);
    return out;
}

std::vector<NavMeshAgent*> NavSystem::agents() const {
    std::vector<NavMeshAgent*> out;
    for (const auto& r : agents_)
        if (NavMeshAgent* a = r.get()) out.push_back(a);
    return out;
}

NavMeshSurface* NavSystem::findSurface(int agentTypeID, const Vec3& position,
                                       const NavMeshSurface* preferred) const {
    NavMeshSurface* best = nullptr;
    float bestDistance = 0.0f;
    NavMeshSurface* firstUnbuilt = nullptr;
    for (const auto& r : surfaces_) {
        NavMeshSurface* s = r.get();
        if (!s || !s->isActiveAndEnabled() || s->agentTypeID != agentTypeID) continue;
        if (!s->isBuilt()) {
            if (!firstUnbuilt) firstUnbuilt = s;
            continue;
        }
        const float d = s->surface().distanceToBounds(position);
        // Testing !best first lets even an infinite distance be chosen. Inside two overlapping
        // surfaces both distances are 0: the earlier one stays unless the later one is
        // `preferred`, so an agent doesn't flip between them.
        if (!best || d < bestDistance || (d == bestDistance && s == preferred)) {
            best = s;
            bestDistance = d;
        }
    }
    return best ? best : firstUnbuilt;
}

void NavSystem::compact() {
    std::erase_if(surfaces_, [](const Ref<NavMeshSurface>& r) { return !r; });
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
}

}  // namespace engine
