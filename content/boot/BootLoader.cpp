/*
 * Asks the current world for build index sceneToOpen, 1 by default.
 */
#include "content/boot/BootLoader.h"

#include "engine/core/World.h"

namespace content {

void BootLoader::start() { engine::World::current().loadScene(sceneToOpen); }

}  // namespace content
