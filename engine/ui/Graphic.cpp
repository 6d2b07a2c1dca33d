/*
 * Looks up a graphic's rect and canvas from its scene object on each call, caching nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return sceneObject().getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    Canvas* c = sceneObject().getComponentInParent<Canvas>();
    // The nearest canvas may be nested, so climb to the outermost.
    return c ? c->rootCanvas() : nullptr;
}

Rect Graphic::screenRect(Vec2 screenSize) const { return RectTransform::screenRectOf(sceneObject(), screenSize); }

}  // namespace engine
