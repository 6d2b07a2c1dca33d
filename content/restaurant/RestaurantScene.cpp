#include "content/restaurant/RestaurantScene.h"

#include "content/common/ContentOptions.h"
#include "content/audio/SoundBank.h"
#include "content/diagnostics/AutoOwner.h"
#include "content/diagnostics/RestaurantObserver.h"
#include "content/levels/SceneFlow.h"
#include "content/restaurant/ActorTemplates.h"
#include "content/look/ChefWaitingSpot.h"
#include "content/look/ModelAttach.h"
#include "content/look/ModelLibrary.h"
#include "content/look/RestaurantLook.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/WorldLabel.h"
#include "content/restaurant/CameraRig.h"
#include "content/common/EconomyDefaults.h"
#include "content/restaurant/EffectTemplates.h"
#include "content/restaurant/FreshRecord.h"
#include "content/restaurant/QualityTiers.h"
#include "content/restaurant/RestaurantLayout.h"
#include "content/restaurant/ScreenshotCapture.h"
#include "content/ui/TuningPanelBuilder.h"
#include "game/input/EscapeKeyController.h"
#include "game/tools/SettingsPanelController.h"
#include "content/ui/AddChefNotice.h"
#include "content/ui/DialogBuilder.h"
#include "content/ui/HudLayout.h"
#include "content/ui/LevelHudBuilder.h"
#include "content/ui/PlayerSettingsBuilder.h"
#include "content/ui/TutorialBuilder.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLook.h"
#include "content/ui/UpgradeButtonsBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/SimpleFollow.h"
#include "game/data/SaveLoadController.h"
#include "game/data/SaveNotice.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/ButtonBinding.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/PlayerSettingsApplier.h"
#include "game/flow/PlayerSettingsScreen.h"
#include "game/input/SpeedUpButton.h"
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
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"
#include "game/util/ObjectPooling.h"

namespace content {

namespace {

using engine::Vec2;
using Controller = VornGames::GameStatesFactory::GameStateController;

SaveLoadController& buildSaveLoad(engine::World& world) {
    // Created first, so its first frame loads the record before any other component's first frame reads it.
    auto& save = world.createObject("SaveLoadController").addComponent<SaveLoadController>();
    if (CurrentContentOptions().fullRecord) save.shapeFirstRecord = FreshRecord::Expand;
    save.AutosaveSeconds = CurrentContentOptions().autosaveSeconds;
    return save;
}

Controller& buildManagers(engine::World& world) {

    auto& controller = world.createObject("GameStateController").addComponent<Controller>();
    controller.GameStateData =
        world.resources().loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("Data/GameStateData");
    world.createObject("VibrationController").addComponent<VibrationController>();
    // Beside the state controller it listens to: the scene keeps the objects it always had.
    controller.sceneObject().addComponent<SoundController>();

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
    engine::SceneObject* quitConfirm = nullptr;
    engine::Button* quitYes = nullptr;
    engine::Button* quitNo = nullptr;
    engine::RectTransform* titleCard = nullptr;
    AddChefNotice* addChefNotice = nullptr;
    engine::RectTransform* tapToPlay = nullptr;
};

Hud buildScreens(engine::World& world) {
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& canvas = MakeCanvas(world, "Canvas", 0);
    engine::Transform& root = canvas.transform();
    Hud hud;
    // The screen layer: one of the four panels per game state, the level label on every change.
    auto& screens = canvas.addComponent<UIManager>();
    hud.screens = &screens;
    // The UI scale and the palette of the player's settings, from the first frame on.
    canvas.addComponent<PlayerSettingsApplier>();
    // Screens built when first asked for: the confirmation and the player's settings.
    ConfirmDialog::Builder = BuildConfirmDialog;
    PlayerSettingsScreen::Builder = BuildPlayerSettingsScreen;
    // The colour-blind palette is the painter's: bars coloured by their fill take its colours and
    // segments; the states of buttons differ in lightness and shape in either palette.
    PlayerSettingsApplier::PaletteHook = [](engine::World& w, bool colourBlind) {
        w.subsystem<engine::UiPainter>().theme.colourBlind = colourBlind;
        w.subsystem<ModelLibrary>().setColourBlind(w, colourBlind);
    };

    // Main menu: the title card over the restaurant; a tap anywhere starts play.
    engine::SceneObject& menu = MakePanel(root, "MainMenuPanel");
    engine::Transform& title = MakeCard(menu.transform(), "TitleCard", {0.5f, 0.7f}, {920, 400}, {0, 0}).transform();
    MakeIcon(title, "TitleIcon", kIconChef, {0.5f, 1}, {220, 220}, {0, 110});
    // Both lines across the card (less its margins), so a narrower card shrinks them to fit.
    for (engine::Text* line :
         {&MakeText(title, "TitleText", "Idle Restaurant", {0.5f, 0.5f}, {840, 140}, {0, 10}, 104, kit.onCard, true),
          &MakeText(title, "TaglineText", "Cook, serve and grow your restaurant", {0.5f, 0}, {800, 70}, {0, 50}, 40,
                    kit.onCard)}) {
        auto* rt = line->sceneObject().getComponent<engine::RectTransform>();
        rt->anchorMin.x = 0;
        rt->anchorMax.x = 1;
        rt->sizeDelta.x = -80;
    }
    engine::Image& tapPlate = MakeImage(menu.transform(), "TapToPlayPlate", {0.5f, 0.22f}, {620, 140}, {0, 0}, kit.primary);
    hud.titleCard = title.sceneObject().getComponent<engine::RectTransform>();
    hud.tapToPlay = tapPlate.sceneObject().getComponent<engine::RectTransform>();
    tapPlate.raycastTarget = false;
    auto& tapLook = tapPlate.sceneObject().addComponent<engine::UiLook>();
    tapLook.cornerRadius = 70;
    tapLook.shadow = true;
    tapLook.outlineWidth = kit.outline;
    tapLook.outlineColor = {kit.primary.r * 0.62f, kit.primary.g * 0.62f, kit.primary.b * 0.62f, 1};
    engine::Text& tapText = MakeText(tapPlate.transform(), "TapToPlayText", "Tap to play", {0.5f, 0.5f}, {560, 110}, {0, 0},
                                     64, kit.onPrimary, true);
    tapText.sceneObject().getComponent<engine::RectTransform>()->stretch();
    tapText.sceneObject().getComponent<engine::RectTransform>()->sizeDelta = {-60, -30};
    // Escape on the main menu asks before quitting (EscapeKeyController binds the answers).
    engine::SceneObject& confirm = MakePanel(menu.transform(), "QuitConfirmPanel");
    MakeScrim(confirm.transform(), "QuitConfirmScrim");
    engine::Transform& question =
        MakeCard(confirm.transform(), "QuitConfirmCard", {0.5f, 0.5f}, {820, 420}, {0, 0}).transform();
    MakeText(question, "QuitConfirmText", "Quit the game?", {0.5f, 0.5f}, {740, 120}, {0, 90}, 72, kit.onCard, true);
    hud.quitYes = &MakeButton(question, "QuitConfirmYesButton", "Quit", {0.5f, 0.5f}, {320, 130}, {-180, -90},
                              ButtonStyle::Danger);
    hud.quitNo = &MakeButton(question, "QuitConfirmNoButton", "Stay", {0.5f, 0.5f}, {320, 130}, {180, -90},
                             ButtonStyle::Primary);
    hud.quitConfirm = &confirm;
    confirm.setActive(false);

    engine::SceneObject& playing = MakePanel(root, "GameplayPanel");
    // Wide enough for the longest balance the counter writes ("999.99K") beside the coin.
    engine::Image& moneyPlate = MakePlate(playing.transform(), "MoneyPlate", {0.5f, 1.0f}, {520, 116}, {0, -96});
    MakeIcon(moneyPlate.transform(), "MoneyCoin", kIconCoin, {0, 0.5f}, {84, 84}, {58, 0});
    hud.money = &MakeText(moneyPlate.transform(), "MoneyText", "0", {0.5f, 0.5f}, {380, 100}, {56, 0}, 64,
                          kit.onPlate, true);
    {
        // Beside the coin across whatever width the plate gets (HudLayout narrows it on narrow canvases).
        auto* rt = hud.money->sceneObject().getComponent<engine::RectTransform>();
        rt->stretch();
        rt->sizeDelta = {-(154 + 20), -16};
        rt->anchoredPosition = {(154 - 20) * 0.5f, 0};
    }
    // Retry asks before it wipes the run (UIManager, ConfirmDialog).
    engine::Button& reload = MakeIconButton(playing.transform(), "ReloadButton", kIconRetry, {0, 1}, {124, 116}, {96, -96});
    BindButton(reload, screens, &UIManager::OnReloadButtonClicked);
    // The speed-up the double tap gives, on a button, lit while it runs; above the upgrades, on the right.
    engine::Button& speed =
        MakeIconButton(playing.transform(), "SpeedUpButton", kIconSpeedUp, {1, 0}, {150, 132}, {-96, 420});
    {
        auto& button = speed.sceneObject().addComponent<SpeedUpButton>();
        button.look = speed.sceneObject().getComponent<engine::UiLook>();
        button.iconIdle = kit.onSecondary;
        button.iconRunning = kit.accent;
        BindButton(speed, button, &SpeedUpButton::OnSpeedUpButtonClicked);
    }
    // Debug buttons that end the level by hand; the level manager hides them in release builds.
    engine::SceneObject& debug = MakePanel(playing.transform(), "DebugButtons");
    hud.debugButtons = &debug;
    engine::Button& win = MakeButton(debug.transform(), "WinButton", "Win", {0, 1}, {124, 84}, {96, -230}, ButtonStyle::Success);
    BindButton(win, screens, &UIManager::OnWinButtonClicked);
    engine::Button& failButton =
        MakeButton(debug.transform(), "FailButton", "Fail", {0, 1}, {124, 84}, {96, -330}, ButtonStyle::Danger);
    BindButton(failButton, screens, &UIManager::OnFailButtonClicked);

    // The upgrade buttons carry the names of their registry fields, so scripts can press them by name.
    // The registry sits on the canvas, which is always active: on the gameplay panel it would wake only
    // when play starts, and the chef manager looks it up on its first frame.
    auto& registry = canvas.addComponent<MyUiManager>();
    hud.upgrades = BuildUpgradeButtons(world, playing.transform(), registry).system;
    {
        // In the add-chef button's place while the waiting starter chefs keep it hidden.
        engine::Image& card = MakePlate(playing.transform(), "AddChefNotice", {0.1f, 0}, {198, 250}, {0, 36});
        engine::Text& why = MakeText(card.transform(), "AddChefNoticeText", "", {0.5f, 0.5f}, {170, 220}, {0, 0}, 32,
                                     kit.onPlate, true);
        why.sceneObject().getComponent<engine::RectTransform>()->stretch();
        why.sceneObject().getComponent<engine::RectTransform>()->sizeDelta = {-24, -24};
        auto& notice = playing.addComponent<AddChefNotice>();
        notice.addButton = registry.addButton;
        notice.card = &card.sceneObject();
        notice.text = &why;
        card.sceneObject().setActive(false);
        hud.addChefNotice = &notice;
    }
    BuildTutorial(world, playing.transform());
    engine::Image& hintPlate = MakePlate(playing.transform(), "TapToSpeedUpText", {0.5f, 0.19f}, {640, 76}, {0, 0});
    engine::Text& hintLabel = MakeText(hintPlate.transform(), "TapToSpeedUpLabel", "Double tap to speed up", {0.5f, 0.5f},
                                       {600, 64}, {0, 0}, 38, kit.onPlate);
    hintLabel.sceneObject().getComponent<engine::RectTransform>()->stretch();
    hintLabel.sceneObject().getComponent<engine::RectTransform>()->sizeDelta = {-40, -12};
    registry.taptospeedup = &hintPlate.sceneObject();
    registry.BubbleCanvas = &MakePanel(playing.transform(), "BubbleCanvas");
    // The level's goal, the notice of customers leaving for want of a chair, and the welcome-back panel,
    // over the rest of the HUD.
    const EconomyDefaults& economy = EconomyDefaults::Load();
    const LevelHud levelHud = BuildLevelHud(root, playing.transform(), AwayRules{economy.awayFactor, economy.awayCapHours * 60});

    // Level complete and failed: a dimmed restaurant under a card with the way on.
    engine::SceneObject& complete = MakePanel(root, "LevelCompletePanel");
    MakeScrim(complete.transform(), "LevelCompleteScrim");
    engine::Transform& won = MakeCard(complete.transform(), "LevelCompleteCard", {0.5f, 0.5f}, {860, 1000}, {0, 0}).transform();
    for (int i = 0; i < 3; ++i)
        MakeIcon(won, "LevelCompleteStar" + std::to_string(i + 1), kIconStar, {0.5f, 1},
                 i == 1 ? Vec2{210, 210} : Vec2{160, 160}, {static_cast<float>(i - 1) * 200, i == 1 ? 60.0f : 10.0f});
    // What the level took, and the best time so far.
    BuildLevelCompleteFigures(won);
    BindButton(MakeButton(won, "NextButton", "Next", {0.5f, 0}, {440, 150}, {0, 70}, ButtonStyle::Success),
               complete.addComponent<StageCompleteController>(), &StageCompleteController::OnLevelCompleteNextButtonClicked);

    engine::SceneObject& fail = MakePanel(root, "LevelFailPanel");
    MakeScrim(fail.transform(), "LevelFailScrim");
    engine::Transform& lost = MakeCard(fail.transform(), "LevelFailCard", {0.5f, 0.52f}, {860, 640}, {0, 0}).transform();
    MakeIcon(lost, "LevelFailIcon", kIconSad, {0.5f, 1}, {200, 200}, {0, 50});
    MakeText(lost, "LevelFailText", "Level failed", {0.5f, 0.6f}, {780, 130}, {0, 0}, 84, kit.onCard, true);
    BindButton(MakeButton(lost, "RetryButton", "Retry", {0.5f, 0}, {440, 150}, {0, 70}, ButtonStyle::Primary, kIconRetry),
               fail.addComponent<StageFailController>(), &StageFailController::OnLevelFailRetryButtonClicked);

    // The player's settings, on the main menu, the HUD and the end screens alike (the vibration switch and
    // its icons live there; UIManager keeps them in step). Top right; the designers' tuning button sits
    // under it in a development build.
    engine::Button& playerSettings =
        MakeIconButton(root, kPlayerSettingsButtonName, kIconSettings, {1, 1}, {124, 116}, {-96, -96});
    BindButton(playerSettings, screens, &UIManager::OnPlayerSettingsButtonClicked);
    screens.PlayerSettingsButtonGO = &playerSettings.sceneObject();
    // Drawn over every panel.
    engine::Transform& levelPlate = MakePlate(root, "LevelPlate", {0.5f, 1.0f}, {280, 66}, {0, -214}).transform();
    screens.LevelNumberText = &MakeText(levelPlate, "LevelText", "Level 1", {0.5f, 0.5f}, {260, 60}, {0, 0}, 40,
                                        kit.onPlate, true);
    // The line about the saved game (save failing, repaired, restored), over every panel; hidden until
    // there is something to say.
    engine::Image& noticePlate = MakePlate(root, "SaveNoticePlate", {0.5f, 1.0f}, {720, 64}, {0, -460});
    auto& notice = canvas.addComponent<SaveNotice>();
    notice.Plate = &noticePlate.sceneObject();
    notice.NoticeText = &MakeText(noticePlate.transform(), "SaveNoticeText", "", {0.5f, 0.5f}, {690, 56}, {0, 0}, 34,
                                  kit.onPlate, true);
    noticePlate.sceneObject().setActive(false);
    screens.MainMenuCanvas = &menu;
    screens.GamePlayCanvas = &playing;
    screens.StageCompleteCanvas = &complete;
    screens.StageFailCanvas = &fail;
    // Every control where the canvas has room for it, at any screen shape and UI scale.
    auto& layout = canvas.addComponent<HudLayout>();
    layout.canvas = canvas.getComponent<engine::Canvas>();
    const auto rectOf = [](engine::Component& c) { return c.sceneObject().getComponent<engine::RectTransform>(); };
    layout.retry = rectOf(reload);
    layout.playerSettings = rectOf(playerSettings);
    layout.money = rectOf(moneyPlate);
    layout.level = levelPlate.sceneObject().getComponent<engine::RectTransform>();
    layout.win = rectOf(win);
    layout.fail = rectOf(failButton);
    layout.speedUp = rectOf(speed);
    layout.hint = rectOf(hintPlate);
    layout.saveNotice = rectOf(noticePlate);
    layout.goal = levelHud.goalBar;
    layout.goalTargets = levelHud.goalTargets;
    layout.noSeatNotice = levelHud.noSeatNotice;
    layout.titleCard = hud.titleCard;
    layout.tapToPlay = hud.tapToPlay;
    for (const engine::Ref<engine::Button>* b : {&registry.addButton, &registry.mergerButton, &registry.kitchenButton,
                                                  &registry.restarauntButton, &registry.incomeButton})
        layout.upgrades.emplace_back(rectOf(**b));
    // Until the first state arrives only the main menu shows.
    for (engine::SceneObject* panel : {&playing, &complete, &fail}) panel->setActive(false);
    return hud;
}

void buildRestaurant(engine::World& world, Controller& controller, const Hud& hud, SaveLoadController& save) {
    const ActorTemplates templates = LoadActorTemplates(world);
    RestaurantLayout layout = BuildRestaurantLayout(world);
    BuildRestaurantDecor(world);
    FoodTable& counter = *layout.counter;
    save.Limits.highestStoveIndex = static_cast<int32_t>(layout.stoves.size()) - 1;
    save.Limits.highestTableIndex = static_cast<int32_t>(layout.tables.size()) - 1;
    const EconomyDefaults economy = EconomyDefaults::Load();
    save.Limits.chefLvlSpeed = economy.values("chefLvlSpeed");
    save.Limits.cookTimeAdust = economy.value("cookTimeAdust");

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

    // The chefs without a stove wait in a row on the mat at the back of the kitchen (the kitchen floor
    // draws it); a badge counts those beyond the row.
    {
        engine::SceneObject& spot = world.createObject("ChefWaitingSpot");
        auto& waiting = spot.addComponent<ChefWaitingSpot>();
        waiting.chefs = &chefs;
        const engine::Vec3 spawn = layout.chefSpawnPos ? layout.chefSpawnPos->position() : engine::Vec3{5, 0, 9.6f};
        waiting.first = ChefWaitingSpot::FirstFor(spawn);
        const float length = -ChefWaitingSpot::kStep.x * (ChefWaitingSpot::kVisible - 1);
        engine::SceneObject& badge = world.createObject("ChefWaitingBadge", &spot.transform());
        // Beside the row's far end, clear of the last figure whatever the screen's scale.
        badge.transform().setPosition(waiting.first + engine::Vec3{-length, 0.9f, 0});
        auto& label = badge.addComponent<engine::WorldLabel>();
        label.pixelSize = 42;
        label.screenOffset = {-150, 0};
        label.font = kBoldFont;
        badge.setActive(false);
        waiting.badge = &label;
    }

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
    if (hud.addChefNotice) hud.addChefNotice->chefs = &chefs;
    hud.upgrades->restarauntManager = &expansion;
    // The level's goal counts the kitchen and dining room this expansion grows.
    world.createObject("LevelProgress").addComponent<LevelProgress>().restaurant = &expansion;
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
    save.freshRecordFactory = FreshRecord::FactoryOf(cameras.parentController, cameras.follow, cameras.runningState);
    const Hud hud = buildScreens(world);
    world.createObject("MoneyManager").addComponent<MoneyManager>().moneyText = hud.money;
    buildRestaurant(world, controller, hud, save);
    BuildSceneFlow(world, hud.debugButtons);
    // After the screens, the cameras and the level manager, which it hooks into.
    BuildTuningPanel(world);
    {
        auto& escape = world.createObject("EscapeKeyController").addComponent<EscapeKeyController>();
        escape.QuitConfirmPanel = hud.quitConfirm;
        escape.Settings = world.findObjectOfType<SettingsPanelController>(true);
        BindButton(*hud.quitYes, escape, &EscapeKeyController::OnQuitConfirmed);
        BindButton(*hud.quitNo, escape, &EscapeKeyController::OnQuitCancelled);
    }
    BuildQualityTiers(world);
    BuildScreenshotCapture(world);
    // The sounds, once per world, after every data file of the scene (their errors come first).
    InstallSounds(world);
    world.createObject("RestaurantObserver").addComponent<RestaurantObserver>().checkInvariants =
        CurrentContentOptions().checkInvariants;
    // First frames run in creation order: the state requesters come last, so every listener has
    // subscribed when the opening MAIN_MENU request goes out.
    world.createObject("GameLogic").addComponent<GameLogic>();
    world.createObject("GameStateManager").addComponent<GameStateManager>();
}

}  // namespace content
