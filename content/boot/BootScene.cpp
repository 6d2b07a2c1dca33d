#include "content/boot/BootScene.h"

#include "content/GameContent.h"
#include "content/boot/BootLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace content {

void BuildBootScene(engine::World& world, engine::Scene&) {
    world.createObject("Boot").addComponent<BootLoader>().sceneToOpen = kRestaurantScene;
}

}  // namespace content
