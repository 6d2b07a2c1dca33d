#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec2 Screen::sanitize(Vec2 s) {
    const float w = std::isfinite(s.x) ? s.x : kReferenceScreenSize.x;
    const float h = std::isfinite(s.y) ? s.y : kReferenceScreenSize.y;
    return {std::max(1.0f, w), std::max(1.0f, h)};
}

Vec2 Screen::size(const World& world) {
    // Looking the UI up must not create it, so the world is asked without side effects.
    auto* ui = const_cast<World&>(world).findSubsystem<UiSystem>();
    return sanitize(ui ? ui->screenSize() : kReferenceScreenSize);
}

Vec2 Screen::size() { return World::hasCurrent() ? size(World::current()) : sanitize(kReferenceScreenSize); }

}  // namespace engine
