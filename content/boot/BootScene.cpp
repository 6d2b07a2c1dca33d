#include "content/boot/BootScene.h"

#include "content/GameContent.h"
#include "content/boot/AnalyticsObjects.h"
#include "content/boot/BootLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace content {

void BuildBootScene(engine::World& world, engine::Scene&) {
    // The clients are set up here, at app start; the restaurant's own SdkManager finds them up.
    AddSdkManager(world);
    world.createObject("Boot").addComponent<BootLoader>().sceneToOpen = kRestaurantScene;
}

}  // namespace content
