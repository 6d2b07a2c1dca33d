#include "content/restaurant/RestaurantScene.h"

#include "content/GameContent.h"
#include "content/diagnostics/AutoOwner.h"
#include "content/diagnostics/RestaurantObserver.h"
#include "content/levels/SceneFlow.h"
#include "content/restaurant/ActorTemplates.h"
#include "content/restaurant/CameraRig.h"
#include "content/restaurant/EffectTemplates.h"
#include "content/restaurant/FreshRecord.h"
#include "content/restaurant/RestaurantLayout.h"
#include "content/ui/TuningPanelBuilder.h"
#include "content/ui/TutorialBuilder.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UpgradeButtonsBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/SimpleFollow.h"
#include "game/data/SaveLoadController.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/ButtonBinding.h"
#include "game/flow/MyUiManager.h"
#include "game/flow/StageCompleteController.h"
#include "game/flow/StageFailController.h"
#include "game/flow/UIManager.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/OrderManager.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/WaiterManager.h"
#include "game/services/VibrationController.h"
#include "game/util/ObjectPooling.h"

namespace content {

namespace {

using engine::Vec2;
using Controller = VornGames::GameStatesFactory::GameStateController;

SaveLoadController& buildSaveLoad(engine::World& world) {
    // Created first, so its first frame loads the record before any other component's first frame reads it.
    auto& save = world.createObject("SaveLoadController").addComponent<SaveLoadController>();
    save.freshRecordFactory = FreshRecord::Make;
    if (CurrentContentOptions().fullRecord) save.shapeFirstRecord = FreshRecord::Expand;
    return save;
}

Controller& buildManagers(engine::World& world) {

    auto& controller = world.createObject("GameStateController").addComponent<Controller>();
    controller.GameStateData =
        world.resources().loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("Data/GameStateData");
    world.createObject("VibrationController").addComponent<VibrationController>();

    std::vector<Pool> pools;
    for (const char* path : kEffectTemplatePaths) {
        Pool pool;
        pool.objectsToPool.emplace_back(world.resources().loadTemplate(path));
        pool.amountToPool = 6;
        pool.shouldExpand = true;
        pools.push_back(std::move(pool));
    }
    world.createObject("ObjectPooling").addComponent<ObjectPooling>(std::move(pools));
    return controller;
}

struct Hud {
    engine::Text* money = nullptr;
    UpgradeSystem* upgrades = nullptr;
    UIManager* screens = nullptr;
    engine::SceneObject* debugButtons = nullptr;
};

Hud buildScreens(engine::World& world) {
    engine::SceneObject& canvas = MakeCanvas(world, "Canvas", 0);
    engine::Transform& root = canvas.transform();
    Hud hud;
    // The screen layer: one of the four panels per game state, the level label on every change.
    auto& screens = canvas.addComponent<UIManager>();
    hud.screens = &screens;

    engine::SceneObject& menu = MakePanel(root, "MainMenuPanel");
    MakeText(menu.transform(), "TitleText", "Idle Restaurant", {0.5f, 0.75f}, {900, 160}, {0, 0}, 96);
    MakeText(menu.transform(), "TapToPlayText", "Tap to play", {0.5f, 0.3f}, {800, 100}, {0, 0}, 60);

    engine::SceneObject& playing = MakePanel(root, "GameplayPanel");
    hud.money = &MakeText(playing.transform(), "MoneyText", "0", {0.5f, 1.0f}, {600, 110}, {0, -90}, 72);
    BindButton(MakeButton(playing.transform(), "ReloadButton", "Retry", {0, 1}, {170, 110}, {110, -90}), screens,
               &UIManager::OnReloadButtonClicked);
    engine::Button& haptic = MakeButton(playing.transform(), "HapticButton", "", {1, 1}, {170, 110}, {-110, -90});
    BindButton(haptic, screens, &UIManager::OnHapticButtonClicked);
    screens.HapticOnImageGO = &MakeText(haptic.transform(), "HapticOnText", "Vibe on", {0.5f, 0.5f}, {170, 110},
                                        {0, 0}, 36).sceneObject();
    screens.HapticOffImageGO = &MakeText(haptic.transform(), "HapticOffText", "Vibe off", {0.5f, 0.5f},
                                         {170, 110}, {0, 0}, 36).sceneObject();
    // Debug buttons that end the level by hand; the level manager hides them in release builds.
    engine::SceneObject& debug = MakePanel(playing.transform(), "DebugButtons");
    hud.debugButtons = &debug;
    BindButton(MakeButton(debug.transform(), "WinButton", "Win", {0, 1}, {170, 90}, {110, -220},
                          {0.3f, 0.75f, 0.3f, 1}),
               screens, &UIManager::OnWinButtonClicked);
    BindButton(MakeButton(debug.transform(), "FailButton", "Fail", {0, 1}, {170, 90}, {110, -330},
                          {0.8f, 0.3f, 0.3f, 1}),
               screens, &UIManager::OnFailButtonClicked);

    // The upgrade buttons carry the names of their registry fields, so scripts can press them by name.
    // The registry sits on the canvas, which is always active: on the gameplay panel it would wake only
    // when play starts, and the chef manager looks it up on its first frame.
    auto& registry = canvas.addComponent<MyUiManager>();
    hud.upgrades = BuildUpgradeButtons(world, playing.transform(), registry).system;
    BuildTutorial(world, playing.transform(), registry);
    engine::SceneObject& hint = MakeText(playing.transform(), "TapToSpeedUpText", "Double tap to speed up", {0.5f, 0.18f},
                                         {800, 80}, {0, 0}, 44).sceneObject();
    registry.taptospeedup = &hint;
    registry.BubbleCanvas = &MakePanel(playing.transform(), "BubbleCanvas");

    engine::SceneObject& complete = MakePanel(root, "LevelCompletePanel");
    MakeText(complete.transform(), "LevelCompleteText", "Level complete!", {0.5f, 0.6f}, {900, 140}, {0, 0}, 84);
    BindButton(MakeButton(complete.transform(), "NextButton", "Next", {0.5f, 0.4f}, {420, 150}, {0, 0}),
               complete.addComponent<StageCompleteController>(), &StageCompleteController::OnLevelCompleteNextButtonClicked);

    engine::SceneObject& fail = MakePanel(root, "LevelFailPanel");
    MakeText(fail.transform(), "LevelFailText", "Level failed", {0.5f, 0.6f}, {900, 140}, {0, 0}, 84);
    BindButton(MakeButton(fail.transform(), "RetryButton", "Retry", {0.5f, 0.4f}, {420, 150}, {0, 0}),
               fail.addComponent<StageFailController>(), &StageFailController::OnLevelFailRetryButtonClicked);

    // Drawn over every panel.
    screens.LevelNumberText = &MakeText(root, "LevelText", "Level 1", {0.5f, 1.0f}, {500, 80}, {0, -190}, 48);
    screens.MainMenuCanvas = &menu;
    screens.GamePlayCanvas = &playing;
    screens.StageCompleteCanvas = &complete;
    screens.StageFailCanvas = &fail;
    // Until the first state arrives only the main menu shows.
    for (engine::SceneObject* panel : {&playing, &complete, &fail}) panel->setActive(false);
    return hud;
}

void buildRestaurant(engine::World& world, Controller& controller, const Hud& hud, SaveLoadController& save) {
    const ActorTemplates templates = LoadActorTemplates(world);
    RestaurantLayout layout = BuildRestaurantLayout(world);
    FoodTable& counter = *layout.counter;
    save.Limits.highestStoveIndex = static_cast<int32_t>(layout.stoves.size()) - 1;
    save.Limits.highestTableIndex = static_cast<int32_t>(layout.tables.size()) - 1;

    auto& orders = world.createObject("OrderManager").addComponent<OrderManager>();
    auto& chefs = world.createObject("ChefManager").addComponent<ChefManager>();
    orders.chefManager = &chefs;
    orders.foodTable = &counter;
    counter.chefManager = &chefs;
    chefs.foodTable = &counter;
    chefs.orderManager = &orders;
    chefs.foodMenu = templates.menu;
    chefs.chefPrefab = templates.chef;
    chefs.chefSpawnPos = layout.chefSpawnPos;
    chefs.chefMergeEndPos = layout.chefMergeEndPos;

    auto& customers = world.createObject("CustomerManager").addComponent<CustomerManager>();
    customers.customerSpawnPos = layout.customerSpawnPos;
    customers.customerQPos = layout.customerQPos;
    customers.customerLeavePos = layout.customerLeavePos;
    customers.customerPrefab = templates.customer;
    // Customers start coming in when play starts.
    engine::Ref<CustomerManager> spawner = &customers;
    controller.OnGameStateChangePlaying.add([spawner] {
        if (CustomerManager* m = spawner.get()) m->OnStart();
    });

    auto& waiters = world.createObject("WaiterManager").addComponent<WaiterManager>();
    waiters.waiterPrefab = templates.waiter;
    waiters.waiterSpawnPos = layout.waiterSpawnPos;
    waiters.foodTable = &counter;

    auto& expansion = world.createObject("RestarauntManager").addComponent<RestarauntManager>();
    expansion.stovelist = layout.stoves;
    expansion.tablelist = layout.tables;
    expansion.rightKitchenWall = layout.rightKitchenWall;
    expansion.leftKitchenWall = layout.leftKitchenWall;
    expansion.leftCabinet = layout.leftCabinet;
    expansion.doorEndPos = layout.doorEndPos;
    expansion.counter = &counter.transform();
    expansion.door = layout.door;
    expansion.humanoidSurfaceNavMesh = layout.humanoidSurfaceNavMesh;
    expansion.restSurfaceNavMesh = layout.restSurfaceNavMesh;
    expansion.chefManager = &chefs;
    expansion.waiterManager = &waiters;

    hud.upgrades->chefManager = &chefs;
    hud.upgrades->restarauntManager = &expansion;
    if (CurrentContentOptions().autoOwner) {
        world.createObject("AutoOwner").addComponent<AutoOwner>();
    }
}

}  // namespace

void BuildRestaurantScene(engine::World& world, engine::Scene&) {
    SaveLoadController& save = buildSaveLoad(world);
    Controller& controller = buildManagers(world);
    const CameraRig cameras = BuildCameraRig(world, CurrentContentOptions().targetCamera);
    // A first record takes its camera values from the two rigs.
    save.FreeCameraParentController = &cameras.parentController;
    save.FreeCameraCameraFollow = &cameras.follow;
    save.TargetCameraRunningState = cameras.runningState;
    const Hud hud = buildScreens(world);
    world.createObject("MoneyManager").addComponent<MoneyManager>().moneyText = hud.money;
    buildRestaurant(world, controller, hud, save);
    BuildSceneFlow(world, hud.debugButtons);
    // After the screens, the cameras and the level manager, which it hooks into.
    BuildTuningPanel(world);
    world.createObject("RestaurantObserver").addComponent<RestaurantObserver>().checkInvariants =
        CurrentContentOptions().checkInvariants;
    // First frames run in creation order: the state requesters come last, so every listener has
    // subscribed when the opening MAIN_MENU request goes out.
    world.createObject("GameLogic").addComponent<GameLogic>();
    world.createObject("GameStateManager").addComponent<GameStateManager>();
}

}  // namespace content
