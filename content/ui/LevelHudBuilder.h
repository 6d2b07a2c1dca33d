#pragma once
// The HUD of the long loop, in the widget kit's look: the level's goal under the level label (a bar with
// a short text; a tap opens the card of its targets), the notice when customers leave for want of a
// chair, the "Welcome back" panel with what time away earned and its collect button, and the figures of
// the level complete card.
#include "engine/math/Math.h"
#include "game/economy/AwayEarnings.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

struct LevelHud {
    engine::RectTransform* goalBar = nullptr;
    engine::RectTransform* goalTargets = nullptr;
    engine::RectTransform* noSeatNotice = nullptr;
};

// On the gameplay panel `playing` of the HUD's `canvas` (which carries the time away's count).
LevelHud BuildLevelHud(engine::Transform& canvas, engine::Transform& playing, const AwayRules& away);

// The complete card's title and figures (what the level took and the best time), on `card` (860 wide),
// between its top's stars and its Next button.
void BuildLevelCompleteFigures(engine::Transform& card);

}  // namespace content
