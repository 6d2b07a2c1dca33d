/*
 * Walks the items in order with a running `top`, anchors each to the list's upper edge at that
 * depth, and finally writes the total as the list's own height. Update measures the list and
 * repeats the pass only when its width has changed, so items added later need a direct call to
 * Layout.
 */
#include "content/ui/ListLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace content {

// No width is measured yet, so the first pass assumes two columns.
void ListLayout::awake() { Layout(twoColumnWidth); }

void ListLayout::update() {
    const auto* self = sceneObject().getComponent<engine::RectTransform>();
    if (!self) return;
    const engine::UiSystem& ui = sceneObject().scene().world().subsystem<engine::UiSystem>();
    const float width = self->rect(ui.screenSize()).width;
    if (laidFor_ && std::abs(*laidFor_ - width) < 0.5f) return;
    Layout(width);
}

void ListLayout::Layout(float width) {
    laidFor_ = width;
    twoColumns_ = width >= twoColumnWidth;
    float top = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        // Of three half items in a row, the first two pair up and the third gets a full row.
        const bool pair = twoColumns_ && item.half && i + 1 < items.size() && items[i + 1].half;
        // A half item gives half the gap on its inner side, so both halves line up with full rows.
        const auto place = [&](const Item& it, float x0, float x1) {
            engine::RectTransform* r = it.rect.get();
            if (!r) return;
            r->anchorMin = {x0, 1};
            r->anchorMax = {x1, 1};
            r->pivot = {0.5f, 1};
            const bool half = x1 - x0 < 1;
            // With a gap of 22 in a 900 list, each half is 450 - 11 = 439 wide and shifted 5.5
            // outwards: 0 to 439 and 461 to 900.
            r->anchoredPosition = {half ? (x0 > 0 ? gap * 0.25f : -gap * 0.25f) : 0, -top};
            r->sizeDelta = {half ? -gap * 0.5f : 0, it.height};
        };
        if (pair) {
            place(item, 0, 0.5f);
            place(items[i + 1], 0.5f, 1);
            top += std::max(item.height, items[i + 1].height) + std::max(item.gapAfter, items[i + 1].gapAfter);
            ++i;
        } else {
            place(item, 0, 1);
            top += item.height + item.gapAfter;
        }
    }
    if (auto* self = sceneObject().getComponent<engine::RectTransform>()) self->sizeDelta.y = top;
}

}  // namespace content
