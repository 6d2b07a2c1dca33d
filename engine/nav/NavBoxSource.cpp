/*
 * Poses the source's local box by its object's transform; size 2 at scale -3 gives half extent 3.
 */
#include "engine/nav/NavBoxSource.h"

#include "engine/core/Transform.h"

namespace engine {

NavBox NavBoxSource::worldBox() const {
    const Transform& t = transform();
    NavBox box;
    box.center = t.transformPoint(center);
    box.rotation = t.rotation();
    box.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    box.walkable = walkable;
    return box;
}

}  // namespace engine
