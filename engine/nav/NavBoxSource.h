#pragma once
// Marks a scene object as navigation geometry: a box of `size` around `center` (both in the
// object's local space), posed by the object's world position, rotation and scale. Walkable boxes
// are floor (their top face is walked on); the others are obstacles (walls, counters, cabinets,
// stoves, tables). NavMeshSurface collects the sources of active objects when it builds.
#include "engine/core/Component.h"
#include "engine/nav/NavBox.h"

namespace engine {

class NavBoxSource : public Behaviour<NavBoxSource> {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    bool walkable = false;

    NavBoxSource() = default;
    NavBoxSource(const Vec3& boxSize, bool isWalkable, const Vec3& boxCenter = Vec3{0.0f})
        : center(boxCenter), size(boxSize), walkable(isWalkable) {}

    // The box in world space. A negative scale mirrors nothing (extents are absolute); a zero scale
    // gives zero extents (NavMeshSurface skips such boxes).
    NavBox worldBox() const;
};

}  // namespace engine
