#include "content/boot/BootScene.h"

#include "content/GameContent.h"
#include "content/boot/AnalyticsObjects.h"
#include "content/boot/BootLoader.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace content {

void BuildBootScene(engine::World& world, engine::Scene&) {
    // The clients are set up here, at app start; the restaurant's own SdkManager finds them up.
    AddSdkManager(world);
    world.createObject("Boot").addComponent<BootLoader>().sceneToOpen = kRestaurantScene;
    BuildBootScreen(world);
}

void BuildBootScreen(engine::World& world) {
    // The game's name on a warm backdrop while the level order is fetched.
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& canvas = MakeCanvas(world, "BootCanvas", 0);
    engine::Image& back = canvas.addComponent<engine::Image>();
    back.color = kit.primary;
    back.raycastTarget = false;
    engine::Transform& root = canvas.transform();
    MakeIcon(root, "BootIcon", kIconChef, {0.5f, 0.62f}, {300, 300}, {0, 0});
    engine::Image& plate = MakeCard(root, "BootTitleCard", {0.5f, 0.45f}, {900, 200}, {0, 0});
    plate.raycastTarget = false;
    MakeText(plate.transform(), "BootTitleText", "Idle Restaurant", {0.5f, 0.5f}, {840, 160}, {0, 0}, 104, kit.onCard, true);
    MakeText(root, "BootLoadingText", "Loading...", {0.5f, 0.2f}, {600, 80}, {0, 0}, 44, kit.onPrimary, true);
}

}  // namespace content
