#include "content/GameContent.h"

#include <memory>

#include "content/audio/SoundRecipes.h"
#include "content/boot/BootScene.h"
#include "content/common/EconomyDefaults.h"
#include "content/common/LoadedContent.h"
#include "content/levels/LevelTemplates.h"
#include "content/levels/TileKit.h"
#include "content/look/EffectLooks.h"
#include "content/look/FloatingAmount.h"
#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "content/restaurant/ActorTemplates.h"
#include "content/restaurant/CameraRig.h"
#include "content/restaurant/EffectTemplates.h"
#include "content/restaurant/RestaurantLayout.h"
#include "content/restaurant/RestaurantScene.h"
#include "content/restaurant/ScreenshotCapture.h"
#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/data/ActionDispatcher.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace content {

namespace {

// Every reader of a data file, run once: what they make is kept for the builders, and a bad value stops
// here with a ContentError, before anything is built.
void ReadEveryFile(LoadedContent& content) {
    (void)UiKit::Of(content);
    (void)LookDataOf(content);
    (void)ModelsContent::Of(content);
    (void)EffectLooks::Of(content);
    (void)FloatingAmountLook::Of(content);
    (void)EconomyDefaults::Of(content);
    (void)LevelsContent::Of(content);
    (void)MenuContent::Of(content);
    (void)RestaurantContent::Of(content);
    (void)CamerasContent::Of(content);
    (void)ScreenshotSettings::Of(content);
    (void)SoundRecipesOf(content);
}

// A designer's typo is a key no reader asked for: one warning each, naming the file and the key.
void WarnOfUnknownKeys(const LoadedContent& content) {
    for (const auto& [name, file] : content.files())
        for (const std::string& key : file.unreadKeys())
            engine::Log::warning(engine::ParseError{file.name(), "key '" + key + "'", "unknown, ignored"}.text());
}

}  // namespace

engine::ParseResult<std::shared_ptr<LoadedContent>> LoadGameContent() {
    auto content = std::make_shared<LoadedContent>(ContentFile::Root());
    try {
        ReadEveryFile(*content);
    } catch (const ContentError& e) {
        return e.error();
    }
    WarnOfUnknownKeys(*content);
    return content;
}

void RegisterGameContent(engine::World& world, ContentOptions options, std::shared_ptr<LoadedContent> loaded) {
    if (loaded) {
        LoadedContent::Give(world, std::move(loaded));
    } else {
        LoadedContent& content = LoadedContent::Of(world);
        ReadEveryFile(content);
        WarnOfUnknownKeys(content);
    }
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
