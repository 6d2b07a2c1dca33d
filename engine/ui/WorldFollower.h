#pragma once
// Keeps a world-space widget (an order bubble, a patience bar) over the actor it belongs to: after all
// Update work and tweens of a frame, its position becomes the target's position plus a world offset.
// A widget whose target has been destroyed hides itself when `hideWhenTargetLost` is set; an inactive
// target leaves the widget where it was.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

class WorldFollower : public Behaviour<WorldFollower> {
public:
    Ref<Transform> target;
    Vec3 offset{0, 0, 0};       // world units, added to the target's world position
    bool hideWhenTargetLost = true;

    // Places the widget at once (for example right after choosing a new target).
    void snap();
    // The spot the widget is kept at, or its own position when there is no target.
    Vec3 followPosition() const;

    void onEnable() override;
    void lateUpdate() override;
    void remapRefs(const CloneMap& map) override { map.remap(target); }
};

}  // namespace engine
