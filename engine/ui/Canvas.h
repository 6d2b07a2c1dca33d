#pragma once
// Root of a UI tree drawn over the screen (screen-space overlay). A canvas with no Canvas above it covers
// the whole screen; canvases are drawn (and hit) in ascending sortOrder, equal orders in the order they woke up
// (creation order for canvases built in one go).
// Scaling: with ScaleWithScreenSize one reference unit becomes scaleFactorFor(screen) pixels, blending the
// width and height ratios to the reference resolution in log space by matchWidthOrHeight (0: width,
// 1: height); with ConstantPixelSize it is `scaleFactor`. A Canvas below another canvas only groups its
// elements; its own sortOrder is ignored and it is laid out by its RectTransform. Either factor is then
// multiplied by `userScale`, the player's choice of a larger or smaller UI (UiSystem::setUserScale sets it
// on every canvas).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/ScreenSpace.h"

namespace engine {

class Canvas : public Behaviour<Canvas> {
public:
    // Expand: the smaller of the width and height ratios to the reference resolution, so the whole
    // reference layout fits on any screen's shape (a taller phone or a wide window gets more room, never
    // less).
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    int sortOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution = kReferenceScreenSize;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    float userScale = 1.0f;    // on top of either mode

    // Pixels per reference unit on a screen of this size.
    float scaleFactorFor(Vec2 screenSize) const;
    // The canvas area in reference units (the screen size divided by the scale factor).
    Vec2 canvasSize(Vec2 screenSize) const;
    // True when no Canvas sits above this one.
    bool isRootCanvas() const;
    // The root canvas this canvas belongs to (itself when it is a root).
    Canvas* rootCanvas();
    // Rises with every canvas that wakes up; breaks ties between equal sort orders.
    std::uint64_t wakeOrder() const { return wakeOrder_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t wakeOrder_ = 0;
};

}  // namespace engine
