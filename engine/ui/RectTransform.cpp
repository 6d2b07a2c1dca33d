/*
 * Resolves anchored elements to pixel rects by walking up the parents. frameOf recurses to a root
 * canvas, or to the top of the hierarchy, then on the way back down turns each parent's rect and
 * pixels per unit into the child's through layout. screenRect and screenRectOf return the rect of
 * that result, while rect works in local units from the parent's frame. No result is cached, so
 * each query repeats the walk with the current fields.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A laid-out rect in screen pixels and the pixels per local unit its children use.
struct Frame {
    Rect rect;
    Vec2 unit;
};

// Layout of objects outside any canvas.
const Canvas& defaultCanvas() {
    static const Canvas canvas;
    return canvas;
}

Frame frameOf(const SceneObject& object, Vec2 screenSize) {
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const float s = canvas->scaleFactorFor(screenSize);
        return {Rect(0, 0, screenSize.x, screenSize.y), Vec2(s, s)};
    }
    Frame parent;
    if (const Transform* p = object.transform().parent()) {
        parent = frameOf(p->sceneObject(), screenSize);
    } else {
        const float s = defaultCanvas().scaleFactorFor(screenSize);
        parent = {Rect(0, 0, screenSize.x, screenSize.y), Vec2(s, s)};
    }
    const RectTransform* rt = object.getComponent<RectTransform>();
    // The parent's frame passes through unchanged, so this object's localScale has no effect on
    // the layout of its children.
    if (!rt) return parent;
    const Vec3 ls = object.transform().localScale();
    const Vec2 scale(ls.x, ls.y);
    return {RectTransform::layout(parent.rect, parent.unit, rt->anchorMin, rt->anchorMax, rt->pivot,
                                  rt->anchoredPosition, rt->sizeDelta, scale),
            parent.unit * scale};
}

}  // namespace

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::anchorAt(Vec2 anchorAndPivot, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    anchoredPosition = position;
}

Rect RectTransform::layout(const Rect& parent, Vec2 unitScale, Vec2 aMin, Vec2 aMax, Vec2 pivotPoint,
                           Vec2 position, Vec2 delta, Vec2 scale) {
    // A zero unit, as under an ancestor scaled to 0, would divide by zero here; the
    // multiplications below use the original unitScale, so the rect still collapses to zero size.
    const Vec2 safeUnit(unitScale.x != 0 ? unitScale.x : 1, unitScale.y != 0 ? unitScale.y : 1);
    // With a parent 1080 px wide at 2 px per unit, parentSize.x is 540; anchors and pivot of 0.5
    // with a delta of 100 put the pivot at 270, so lo is 220, hi is 320 and the rect spans 440 to
    // 640 px from the parent's left edge.
    const Vec2 parentSize = parent.size() / safeUnit;  // in the parent's local units
    const Vec2 anchorLo = aMin * parentSize;
    const Vec2 anchorHi = aMax * parentSize;
    const Vec2 size = (anchorHi - anchorLo) + delta;
    const Vec2 pivotPos = anchorLo + (anchorHi - anchorLo) * pivotPoint + position;
    const Vec2 lo = pivotPos - pivotPoint * size * scale;
    const Vec2 hi = lo + size * scale;
    // A negative scale or size mirrors the rect; keep min below max.
    const Vec2 a = parent.min() + lo * unitScale;
    const Vec2 b = parent.min() + hi * unitScale;
    return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
}

Rect RectTransform::screenRectOf(const SceneObject& object, Vec2 screenSize) {
    return frameOf(object, screenSize).rect;
}

Rect RectTransform::screenRect(Vec2 screenSize) const { return screenRectOf(sceneObject(), screenSize); }

Rect RectTransform::rect(Vec2 screenSize) const {
    Vec2 parentSize;
    if (const Transform* p = sceneObject().transform().parent()) {
        const Frame f = frameOf(p->sceneObject(), screenSize);
        parentSize = f.rect.size() / Vec2(f.unit.x != 0 ? f.unit.x : 1, f.unit.y != 0 ? f.unit.y : 1);
    } else {
        parentSize = defaultCanvas().canvasSize(screenSize);
    }
    const Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Canvas* RectTransform::rootCanvas() const {
    // The nearest canvas may itself be nested, so it is asked for its root.
    Canvas* c = sceneObject().getComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine
