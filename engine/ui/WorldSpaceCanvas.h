#pragma once
// Marks the root of a UI tree that lives in the world (bubbles over actors) rather than over the screen.
// It carries no Canvas, so the screen-space UI never draws or hits it; a renderer that draws world
// widgets finds the trees by this marker. Layout units below it map to world units by `unitsPerPixel`.
#include "engine/core/Component.h"

namespace engine {

class WorldSpaceCanvas : public Behaviour<WorldSpaceCanvas> {
public:
    float unitsPerPixel = 0.01f;  // world units per reference UI unit
    bool faceCamera = false;      // turn towards the camera when drawn (a billboard)
    int sortOrder = 0;            // among world canvases at the same depth
};

}  // namespace engine
