/*
 * Answers game code's time queries from the current world's TimeState, so a world must exist
 * first.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

static TimeState& now() { return World::current().time(); }

// Inside a fixed step this and time() switch to the fixed clock, so code shared by update and
// fixedUpdate advances by the right amount.
float Time::deltaTime() { return now().inFixedStep ? now().fixedDeltaTime : now().deltaTime; }
float Time::unscaledDeltaTime() { return now().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(now().inFixedStep ? now().fixedTime : now().time); }
float Time::unscaledTime() { return static_cast<float>(now().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(now().unscaledTime); }
float Time::fixedDeltaTime() { return now().fixedDeltaTime; }
float Time::timeScale() { return now().timeScale; }
void Time::setTimeScale(float scale) { now().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return now().frameCount; }

}  // namespace engine
