/*
 * Gives layout and drawing a size they can divide by, with or without a current world.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

Vec2 Screen::sanitize(Vec2 s) {
    // Checked before the clamp, which would turn NaN into 1 and let infinity through.
    const float w = std::isfinite(s.x) ? s.x : kReferenceScreenSize.x;
    const float h = std::isfinite(s.y) ? s.y : kReferenceScreenSize.y;
    return {std::max(1.0f, w), std::max(1.0f, h)};
}

Vec2 Screen::size(const World& world) { return sanitize(world.screen().size()); }

Vec2 Screen::size() { return World::hasCurrent() ? size(World::current()) : sanitize(kReferenceScreenSize); }

}  // namespace engine
