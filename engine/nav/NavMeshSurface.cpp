/*
 * Turns scene objects marked as navigation geometry into a list of boxes and hands it to the owned
 * surface, which makes the mesh. A full build and an update both gather the boxes afresh, and both
 * pass their outcome through one place that logs a failure and remembers the result. The component
 * joins the world's nav system on awake and leaves it on destruction.
 */
#include "engine/nav/NavMeshSurface.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// A box scaled down to nothing (a cabinet before it grows in) occupies no space; NaNs are kept so
// the build reports them.
bool collapsed(const NavBox& b) {
    const Vec3& h = b.halfExtents;
    const bool finiteExtents = std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z);
    // A box with one zero and one NaN extent is kept, because the finite check comes first.
    return finiteExtents && (h.x <= 1e-6f || h.y <= 1e-6f || h.z <= 1e-6f);
}

// The range test comes before the shift, since shifting by 32 or more is undefined. Mask 5 admits
// layers 0 and 2.
bool layerIn(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

}  // namespace

NavBuildResult NavMeshSurface::BuildNavMesh() {
    surface_.ptr->setSettings(buildSettings);
    return finish(surface_.ptr->build(collectBoxes()), "build");
}

NavBuildResult NavMeshSurface::UpdateNavMesh() {
    // An incremental update works with the settings of the last build, so changed settings need a
    // full one.
    if (!surface_.ptr->isBuilt() || !(surface_.ptr->settings() == buildSettings)) return BuildNavMesh();
    return finish(surface_.ptr->update(collectBoxes()), "update");
}

void NavMeshSurface::RemoveData() { surface_.ptr->clear(); }

NavBuildResult NavMeshSurface::finish(NavBuildResult result, const char* what) {
    if (!result.ok) Log::error("NavMeshSurface '" + name() + "': " + what + " failed: " + result.error);
    lastResult_ = result;
    return result;
}

std::vector<NavBox> NavMeshSurface::collectBoxes() const {
    std::vector<NavBoxSource*> sources;
    if (collectObjects == CollectObjects::Children) {
        sources = sceneObject().getComponentsInChildren<NavBoxSource>();
    } else {
        sources = sceneObject().scene().world().findObjectsOfType<NavBoxSource>();
    }
    std::vector<NavBox> boxes;
    boxes.reserve(sources.size() + extraBoxes.size());
    for (const NavBoxSource* source : sources) {
        if (!source->isActiveAndEnabled() || !layerIn(source->sceneObject().layer(), layerMask)) continue;
        const NavBox box = source->worldBox();
        if (!collapsed(box)) boxes.push_back(box);
    }
    // Extra boxes skip the active, layer and collapsed filters.
    boxes.insert(boxes.end(), extraBoxes.begin(), extraBoxes.end());
    return boxes;
}

void NavMeshSurface::awake() { sceneObject().scene().world().subsystem<NavSystem>().addSurface(*this); }

void NavMeshSurface::start() {
    if (buildOnStart && !surface_.ptr->isBuilt()) BuildNavMesh();
}

void NavMeshSurface::onDestroy() {
    if (NavSystem* system = sceneObject().scene().world().findSubsystem<NavSystem>()) system->removeSurface(*this);
}

}  // namespace engine
