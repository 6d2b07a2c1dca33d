/*
 * Works out a stretched rect's width from its parent's current width on awake and again on update.
 */
#include "content/ui/MaxWidth.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace content {

void MaxWidth::Apply() {
    auto* rect = sceneObject().getComponent<engine::RectTransform>();
    const engine::Transform* parent = transform().parent();
    const auto* parentRect = parent ? parent->sceneObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const engine::Vec2 screen = sceneObject().scene().world().subsystem<engine::UiSystem>().screenSize();
    const float width = parentRect->rect(screen).width;
    // With the defaults, a 1400-wide parent gives max(40, 320) = 320, leaving 1080; a 1000-wide
    // one gives 40.
    const float inset = std::max(margin, width - maxWidth);
    if (rect->sizeDelta.x != -inset) rect->sizeDelta.x = -inset;
}

}  // namespace content
