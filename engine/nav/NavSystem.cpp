#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void NavSystem::afterUpdate(World& world) { step(world.time().deltaTime); }

void NavSystem::sceneUnloaded(World&) { compact(); }

void NavSystem::step(float dt) {
    // Agents neither create nor destroy anything while they move, so the list is stable here.
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent* agent = ref.get();
        if (agent && agent->isActiveAndEnabled()) agent->navStep(dt);
    }
}

void NavSystem::addSurface(NavMeshSurface& surface) {
    for (const auto& r : surfaces_)
        if (r.get() == &surface) return;
    compact();
    surfaces_.emplace_back(&surface);
}

void NavSystem::removeSurface(NavMeshSurface& surface) {
    std::erase_if(surfaces_, [&](const Ref<NavMeshSurface>& r) { return r.rawUnchecked() == &surface; });
}

void NavSystem::addAgent(NavMeshAgent& agent) {
    for (const auto& r : agents_)
        if (r.get() == &agent) return;
    compact();
    agents_.emplace_back(&agent);
}

void NavSystem::removeAgent(NavMeshAgent& agent) {
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r.rawUnchecked() == &agent; });
}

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
