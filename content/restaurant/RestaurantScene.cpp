#include "content/restaurant/RestaurantScene.h"

#include "content/restaurant/EffectTemplates.h"
#include "content/restaurant/FreshRecord.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/LevelFail.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Playing.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/services/VibrationController.h"
#include "game/util/ObjectPooling.h"

namespace content {

namespace {

using engine::Vec2;

void buildManagers(engine::World& world) {
    // The record comes first so that it is live before any other component wakes.
    world.createObject("GameRecord").addComponent<FreshRecord>();

    auto& controller = world.createObject("GameStateController").addComponent<VornGames::GameStatesFactory::GameStateController>();
    controller.GameStateData =
        world.resources().loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("Data/GameStateData");
    world.createObject("VibrationController").addComponent<VibrationController>();

    std::vector<Pool> pools;
    for (const char* path : kEffectTemplatePaths) {
        Pool pool;
        pool.objectsToPool.emplace_back(world.resources().loadTemplate(path));
        pool.amountToPool = 4;
        pool.shouldExpand = true;
        pools.push_back(std::move(pool));
    }
    world.createObject("ObjectPooling").addComponent<ObjectPooling>(std::move(pools));
}

void buildScreens(engine::World& world) {
    engine::SceneObject& canvas = MakeCanvas(world, "Canvas", 0);
    engine::Transform& root = canvas.transform();

    engine::SceneObject& menu = MakePanel(root, "MainMenuPanel");
    menu.addComponent<MainMenu>();
    MakeText(menu.transform(), "TitleText", "Idle Restaurant", {0.5f, 0.75f}, {900, 160}, {0, 0}, 96);
    MakeText(menu.transform(), "TapToPlayText", "Tap to play", {0.5f, 0.3f}, {800, 100}, {0, 0}, 60);

    engine::SceneObject& playing = MakePanel(root, "GameplayPanel");
    playing.addComponent<Playing>();
    engine::Text& money = MakeText(playing.transform(), "MoneyText", "0", {0.5f, 1.0f}, {600, 110}, {0, -90}, 72);

    engine::SceneObject& complete = MakePanel(root, "LevelCompletePanel");
    complete.addComponent<LevelComplete>();
    MakeText(complete.transform(), "LevelCompleteText", "Level complete!", {0.5f, 0.6f}, {900, 140}, {0, 0}, 84);

    engine::SceneObject& fail = MakePanel(root, "LevelFailPanel");
    fail.addComponent<LevelFail>();
    MakeText(fail.transform(), "LevelFailText", "Level failed", {0.5f, 0.6f}, {900, 140}, {0, 0}, 84);

    world.createObject("MoneyManager").addComponent<MoneyManager>().moneyText = &money;
}

}  // namespace

void BuildRestaurantScene(engine::World& world, engine::Scene&) {
    buildManagers(world);
    buildScreens(world);
    // First frames run in creation order: the state requesters come last, so every listener has
    // subscribed when the opening MAIN_MENU request goes out.
    world.createObject("GameLogic").addComponent<GameLogic>();
    world.createObject("GameStateManager").addComponent<GameStateManager>();
}

}  // namespace content
