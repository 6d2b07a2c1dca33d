#include "content/GameContent.h"

#include <memory>

#include "content/boot/BootScene.h"
#include "content/levels/TileKit.h"
#include "content/restaurant/EffectTemplates.h"
#include "content/restaurant/RestaurantScene.h"
#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/ActionDispatcher.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace content {

void RegisterGameContent(engine::World& world, ContentOptions options) {
    SetCurrentContentOptions(options);
    world.registerScene(kBootScene, "Boot", BuildBootScene);
    world.registerScene(kRestaurantScene, "Restaurant", BuildRestaurantScene);

    world.resources().registerAsset<VornGames::GameStatesFactory::GameStateDataScriptable>(
        "Data/GameStateData", [] { return std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>(); });
    RegisterEffectTemplates(world);
    world.resources().registerTemplate("Templates/Tile", BuildTileTemplate);
    RegisterTileLevels(world);
    InstallUiPainter(world);
    // Every player change goes through the world's action dispatcher, the script verb `act` too.
    ActionDispatcher::Install(world);
}

}  // namespace content
