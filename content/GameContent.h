#pragma once
// Registers everything the game is made of with a world: the scenes by build index (0 boot, 1 restaurant),
// the templates and data assets by resource path.
#include "content/common/ContentOptions.h"

namespace engine {
class World;
}

namespace content {

void RegisterGameContent(engine::World& world, ContentOptions options = {});

}  // namespace content
