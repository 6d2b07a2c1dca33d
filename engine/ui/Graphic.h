#pragma once
// Base of the visible UI elements: a tint colour and whether the element catches pointer raycasts.
// Its area is the RectTransform on the same object (an object without one takes its parent's rect).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the root canvas drawing this graphic, or null
    Rect screenRect(Vec2 screenSize) const;
};

}  // namespace engine
