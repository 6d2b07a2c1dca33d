/*
 * Passes the frame's start on to the platform's HTTP client.
 */
#include "engine/core/NetworkPoller.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace engine {

void NetworkPoller::beginFrame(World& world) { world.platform().http().poll(); }

}  // namespace engine
