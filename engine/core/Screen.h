#pragma once
// The screen a world is shown on, in pixels: the window's drawable size, a replay's recorded screen, an
// off-screen shot's size while it is drawn, and the reference screen until one is given. The world holds
// it (World::screen()); cameras, layouts and pointer positions all follow it.
#include <functional>
#include <utility>

#include "engine/math/Math.h"

namespace engine {

class World;

// The reference screen of layouts and of the headless script (portrait phone).
inline constexpr Vec2 kReferenceScreenSize{1080.0f, 1920.0f};

// One world's screen size, as it was given.
class ScreenState {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) {
        if (size != size_ && tap_) tap_(size);
        size_ = size;
    }
    // Hears every change of the size (a recorder of replays); null: none.
    void setTap(std::function<void(Vec2)> tap) { tap_ = std::move(tap); }

private:
    Vec2 size_ = kReferenceScreenSize;
    std::function<void(Vec2)> tap_;
};

// The size to draw and lay out at: always at least one pixel each way, so nothing divides by zero.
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
