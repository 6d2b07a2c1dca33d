#pragma once
// A viewport that scrolls its content vertically: the mouse wheel over it, or a drag that starts on it
// (on its background or a label; a drag that starts on a slider moves the slider). The content is a
// child RectTransform anchored to the top; its anchoredPosition.y is the scroll offset, kept between 0
// and how much taller the content is than the viewport. Put a RectMask beside it to clip the content.
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ScrollRect : public DerivedBehaviour<ScrollRect, Selectable> {
public:
    Ref<RectTransform> content;
    float wheelStep = 120;  // reference units per wheel line

    // How far the content can move (reference units), and the offset now.
    float maxOffset(Vec2 screenSize) const;
    float offset() const;
    void setOffset(float offset, Vec2 screenSize);
    // Scrolls by a distance in reference units (positive: further down the list).
    void scrollBy(float distance, Vec2 screenSize) { setOffset(offset() + distance, screenSize); }

    void pointerDown(Vec2 screenPoint, Vec2 screenSize) override;
    void pointerDrag(Vec2 screenPoint, Vec2 screenSize) override;
    void update() override;
    void remapRefs(const CloneMap& map) override { map.remap(content); }

private:
    float pixelsPerUnit(Vec2 screenSize) const;
    float lastPointerY_ = 0;
};

}  // namespace engine
