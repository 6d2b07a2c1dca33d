/*
 * Walks from an object up to the root and intersects the rects of the enabled masks on the way;
 * the point test reuses that clip.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect maskClip(const SceneObject& object, Vec2 screenSize) {
    Rect clip;
    bool any = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const RectMask* mask = t->sceneObject().getComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const Rect r = RectTransform::screenRectOf(t->sceneObject(), screenSize);
        if (!any) {
            clip = r;
            any = true;
        } else {
            // mx is held at or above mn, so disjoint rects give a zero size: 0..10 and 20..30
            // become 20..20.
            const Vec2 mn = glm::max(clip.min(), r.min()), mx = glm::max(glm::min(clip.max(), r.max()), mn);
            clip = Rect::fromMinMax(mn, mx);
        }
    }
    // An empty intersection still clips everything: keep a tiny positive rect rather than "no clip".
    if (any && (clip.width <= 0 || clip.height <= 0)) clip = {clip.x, clip.y, 0.001f, 0.001f};
    return clip;
}

bool insideMasks(const SceneObject& object, Vec2 point, Vec2 screenSize) {
    const Rect clip = maskClip(object, screenSize);
    // Zero width means no mask here, as maskClip keeps an empty intersection positive.
    return clip.width <= 0 || clip.contains(point);
}

}  // namespace engine
