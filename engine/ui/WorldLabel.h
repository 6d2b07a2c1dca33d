#pragma once
// A text label drawn over the screen at its object's world position (floating "+16" coins, names),
// on a rounded backplate so it reads over any floor. Drawn under the screen canvases, farther labels
// first; nothing is drawn when the point is behind the camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class WorldLabel : public Behaviour<WorldLabel> {
public:
    std::string text;
    std::string font;                        // font name; empty: the default font
    float pixelSize = 40;                    // reference units (scaled with the screen like a canvas)
    Color color{1, 1, 1, 1};
    Color backplate{0.1f, 0.08f, 0.12f, 0.8f};  // alpha 0: no plate
    Vec2 screenOffset{0, 0};                 // reference units, added after projecting
};

}  // namespace engine
