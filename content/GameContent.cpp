#include "content/GameContent.h"

#include <memory>

#include "content/boot/BootScene.h"
#include "content/restaurant/EffectTemplates.h"
#include "content/restaurant/RestaurantScene.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace content {

void RegisterGameContent(engine::World& world) {
    world.registerScene(kBootScene, "Boot", BuildBootScene);
    world.registerScene(kRestaurantScene, "Restaurant", BuildRestaurantScene);

    world.resources().registerAsset<VornGames::GameStatesFactory::GameStateDataScriptable>(
        "Data/GameStateData", [] { return std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>(); });
    RegisterEffectTemplates(world);
}

}  // namespace content
