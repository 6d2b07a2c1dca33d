/*
 * Finds the element's layout; screenRect goes through the static helper, so it also works without
 * a RectTransform.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const { return sceneObject().getComponent<RectTransform>(); }

Rect Selectable::screenRect(Vec2 screenSize) const {
    return RectTransform::screenRectOf(sceneObject(), screenSize);
}

}  // namespace engine
