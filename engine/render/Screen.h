#pragma once
// Size of the screen the world is shown on, in pixels: the UI's screen size when the world has a UI, else
// the reference screen. Always at least one pixel each way, so nothing divides by zero.
#include "engine/math/Math.h"

namespace engine {

class World;

struct Screen {
    static Vec2 size(const World& world);
    // The current world's screen.
    static Vec2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    // At least one pixel each way; a non-finite side becomes the reference screen's.
    static Vec2 sanitize(Vec2 size);
};

}  // namespace engine
