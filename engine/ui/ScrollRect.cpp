/*
 * Turns wheel steps and vertical drags into changes of the content's anchoredPosition.y. Both end
 * in setOffset, which clamps against a limit measured from the current screen rects, so pointer
 * pixels are converted to reference units first. A drag needs pointerDown before it, since
 * lastPointerY_ carries the previous position between calls.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float ScrollRect::pixelsPerUnit(Vec2 screenSize) const {
    const RectTransform* rt = rectTransform();
    const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    return canvas ? canvas->scaleFactorFor(screenSize) : 1.0f;
}

float ScrollRect::maxOffset(Vec2 screenSize) const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    const float viewport = screenRect(screenSize).height;
    const float contentHeight = c->screenRect(screenSize).height;
    // Content 3000 px tall in an 1800 px viewport at 2 px per unit can move 600 units; shorter
    // content gives 0, which keeps the clamp range in setOffset valid.
    return std::max(0.0f, (contentHeight - viewport) / pixelsPerUnit(screenSize));
}

float ScrollRect::offset() const {
    const RectTransform* c = content.get();
    return c ? c->anchoredPosition.y : 0.0f;
}

void ScrollRect::setOffset(float value, Vec2 screenSize) {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchoredPosition.y = std::clamp(value, 0.0f, maxOffset(screenSize));
}

void ScrollRect::pointerDown(Vec2 screenPoint, Vec2) { lastPointerY_ = screenPoint.y; }

void ScrollRect::pointerDrag(Vec2 screenPoint, Vec2 screenSize) {
    // Content follows the finger: dragging up shows what lies further down.
    scrollBy((screenPoint.y - lastPointerY_) / pixelsPerUnit(screenSize), screenSize);
    // Stored even when the offset was clamped, so the next drag measures just its own movement.
    lastPointerY_ = screenPoint.y;
}

void ScrollRect::update() {
    World& world = sceneObject().scene().world();
    const Input* input = world.findSubsystem<Input>();
    const UiSystem* ui = world.findSubsystem<UiSystem>();
    if (!input || !ui || input->scrollDelta() == 0 || !isInteractable()) return;
    const Vec2 screen = ui->screenSize();
    if (!screenRect(screen).contains(input->mousePosition())) return;
    scrollBy(-input->scrollDelta() * wheelStep, screen);
}

}  // namespace engine
