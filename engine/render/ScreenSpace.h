#pragma once
// Screen coordinates. The engine's screen space is in pixels with the origin at the BOTTOM-LEFT corner and
// y pointing up (pointer positions, RectTransform::screenRect, UiSystem). Windows and the headless script
// speak top-left / y-down; these helpers convert at that border. The reference screen is in Screen.h.
#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// A top-left / y-down point to the engine's bottom-left / y-up screen space (and back: it is its own inverse).
inline Vec2 fromTopLeft(Vec2 point, Vec2 screenSize) { return {point.x, screenSize.y - point.y}; }
inline Vec2 toTopLeft(Vec2 point, Vec2 screenSize) { return {point.x, screenSize.y - point.y}; }
inline Rect toTopLeft(const Rect& r, Vec2 screenSize) {
    return {r.x, screenSize.y - r.y - r.height, r.width, r.height};
}
// Rescales a point from one screen size to another (same origin).
inline Vec2 rescalePoint(Vec2 point, Vec2 fromSize, Vec2 toSize) {
    return {fromSize.x != 0 ? point.x * toSize.x / fromSize.x : point.x,
            fromSize.y != 0 ? point.y * toSize.y / fromSize.y : point.y};
}

}  // namespace engine
