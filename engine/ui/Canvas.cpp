/*
 * Turns a screen size into pixels per reference unit, finds the outermost canvas of a nested tree,
 * and keeps a canvas registered with the UiSystem while it is enabled. Waking stamps the order
 * that breaks sortOrder ties. canvasSize divides by the same factor.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Shared by all canvases; the first to wake gets 1, so 0 means not yet woken.
std::uint64_t lastWakeOrder = 0;
}

float Canvas::scaleFactorFor(Vec2 screenSize) const {
    const float user = userScale > 0 && std::isfinite(userScale) ? userScale : 1.0f;
    if (scaleMode == ScaleMode::ConstantPixelSize) return (scaleFactor > 0 ? scaleFactor : 1.0f) * user;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return user;
    if (scaleMode == ScaleMode::Expand)
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y) * user;
    // Opposite ratios cancel in logs: width 2 and height 0.5 at t = 0.5 give 1 + (-1 - 1) * 0.5 =
    // 0, a factor of 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float t = math::clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * t) * user;
}

Vec2 Canvas::canvasSize(Vec2 screenSize) const { return screenSize / scaleFactorFor(screenSize); }

bool Canvas::isRootCanvas() const {
    const Transform* p = sceneObject().transform().parent();
    return !p || !p->sceneObject().getComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* p = sceneObject().transform().parent(); p; p = p->parent())
        if (Canvas* c = p->sceneObject().getComponent<Canvas>()) root = c;
    return root;
}

void Canvas::awake() { wakeOrder_ = ++lastWakeOrder; }

void Canvas::onEnable() {
    UiSystem& ui = sceneObject().scene().world().subsystem<UiSystem>();
    // Replaces any userScale set on the canvas before it was enabled.
    userScale = ui.userScale();
    ui.registerCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = sceneObject().scene().world().findSubsystem<UiSystem>()) ui->unregisterCanvas(*this);
}

}  // namespace engine
