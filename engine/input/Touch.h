#pragma once
// One finger on a touch screen, as seen during one frame.
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition{0, 0};  // change since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
