#pragma once
// A walkable surface in the scene. It collects its geometry from NavBoxSource components (those on
// its own object and its children, or every one in the scene; only active ones, and only on
// objects whose layer bit is in layerMask) plus any world-space boxes a scene builder puts in
// extraBoxes, and builds a NavSurface from them.
//
// Agents (NavMeshAgent) walk on a surface whose agentTypeID equals theirs. Several surfaces can
// sit side by side (a kitchen and a dining room); an agent uses the nearest one of its type.
//
//   auto& surface = room.addComponent<engine::NavMeshSurface>();
//   floor.addComponent<engine::NavBoxSource>(engine::Vec3{20, 0.2f, 20}, true);   // child of room
//   wall.addComponent<engine::NavBoxSource>(engine::Vec3{0.3f, 2, 20}, false);    // child of room
//   surface.BuildNavMesh();       // or let Start build it
//   ... move the wall ...
//   surface.UpdateNavMesh();      // regenerates only the tiles the move touched
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavBox.h"
#include "engine/nav/NavBuildResult.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavSurface.h"

namespace engine {

class NavMeshSurface : public Behaviour<NavMeshSurface> {
public:
    enum class CollectObjects { Children, All };

    int agentTypeID = 0;
    CollectObjects collectObjects = CollectObjects::Children;
    std::uint32_t layerMask = 0xFFFFFFFFu;  // bit n: sources on objects of layer n count
    NavBuildSettings buildSettings;
    std::vector<NavBox> extraBoxes;  // world space
    bool buildOnStart = true;        // Start builds the surface unless it was built already

    // Full build from the current geometry. A failure is logged and leaves the previous mesh.
    NavBuildResult BuildNavMesh();
    // Rebuilds only what changed since the last build; a full build when nothing is built yet or
    // buildSettings changed.
    NavBuildResult UpdateNavMesh();
    // Drops the mesh; agents on it stand still until it is built again.
    void RemoveData();

    std::vector<NavBox> collectBoxes() const;
    const NavSurface& surface() const { return *surface_.ptr; }
    std::shared_ptr<const NavSurface> sharedSurface() const { return surface_.ptr; }
    bool isBuilt() const { return surface_.ptr->isBuilt(); }
    const NavBuildResult& lastBuildResult() const { return lastResult_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // A copied component (a clone) gets its own, empty surface.
    struct SurfaceHolder {
        std::shared_ptr<NavSurface> ptr = std::make_shared<NavSurface>();
        SurfaceHolder() = default;
        SurfaceHolder(const SurfaceHolder&) : SurfaceHolder() {}
        SurfaceHolder& operator=(const SurfaceHolder&) = delete;
    };

    NavBuildResult finish(NavBuildResult result, const char* what);

    SurfaceHolder surface_;
    NavBuildResult lastResult_;
};

}  // namespace engine
