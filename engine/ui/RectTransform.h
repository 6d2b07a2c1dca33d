#pragma once
// Anchored layout of a UI element inside its parent's rect, in the canvas's reference units.
//
// Anchors are fractions (0..1) of the parent rect; the element's size is the anchor span times the parent
// size plus sizeDelta; anchoredPosition moves the pivot away from the point of the anchor span that the
// pivot selects. The object's Transform localScale (x, y) scales the element and its children around the
// pivot. The parent rect is the nearest ancestor with a RectTransform; an ancestor Canvas that is a root
// canvas covers the whole screen. An ancestor without a RectTransform is skipped.
//
// Screen rects are in pixels, origin bottom-left, y up (see ScreenSpace.h for top-left conversion).
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Fills the parent rect (anchors 0..1, no offsets).
    void stretch();
    // Fixed size at one anchor point of the parent, pivot on the same point.
    void anchorAt(Vec2 anchorAndPivot, Vec2 size, Vec2 position = {0, 0});

    // The element's rect in screen pixels for the given screen size, through the parent chain.
    Rect screenRect(Vec2 screenSize) const;
    // The element's own rect in its local reference units (pivot at the origin), without scale.
    Rect rect(Vec2 screenSize) const;
    // The root canvas above (or on) this element, or null.
    Canvas* rootCanvas() const;

    // The screen rect of any UI object: its RectTransform's rect, its parent's for an object without one,
    // the whole screen for a root canvas. Objects outside any canvas are laid out as under a default Canvas.
    static Rect screenRectOf(const SceneObject& object, Vec2 screenSize);
    // Lays out a child rect inside `parent` (screen pixels) where one local unit of the parent is
    // `unitScale` pixels (per axis); `scale` is the child's own scale around its pivot.
    static Rect layout(const Rect& parent, Vec2 unitScale, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 scale = {1, 1});
};

}  // namespace engine
