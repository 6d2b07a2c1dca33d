#include "content/ui/UpgradeButtonsBuilder.h"

#include "content/boot/AnalyticsObjects.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/AddChefButton.h"
#include "game/economy/IncomeUpgradeButton.h"
#include "game/economy/KitchenUpgradeButton.h"
#include "game/economy/MergeButton.h"
#include "game/economy/RestarauntUpgradeButton.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/ButtonBinding.h"
#include "game/flow/MyUiManager.h"
#include "game/services/SdkManager.h"

namespace content {

namespace {

constexpr float kRowY = 150;
const engine::Vec2 kButtonSize{190, 190};

template <class B>
B& makeUpgradeButton(engine::Transform& parent, const std::string& name, const std::string& label, float anchorX,
                     SdkManager& sdk, engine::Ref<engine::Button>& registryField) {
    engine::Button& button = MakeButton(parent, name, label, {anchorX, 0}, kButtonSize, {0, kRowY});
    engine::Transform& t = button.transform();
    // The name sits in the middle; the level above it, the price below.
    engine::Text& level = MakeText(t, name + kLevelLabelSuffix, "", {0.5f, 1}, {190, 50}, {0, -10}, 34);
    engine::Text& cost = MakeText(t, name + kCostLabelSuffix, "", {0.5f, 0}, {190, 56}, {0, 10}, 40);
    B& upgrade = button.sceneObject().addComponent<B>();
    upgrade.costText = &cost;
    upgrade.lvlText = &level;
    upgrade.sdKManager = &sdk;
    BindButton<UpgradeButtonBase>(button, upgrade, &UpgradeButtonBase::UpgradeButtonPress);
    registryField = &button;
    return upgrade;
}

}  // namespace

UpgradeButtons BuildUpgradeButtons(engine::World& world, engine::Transform& parent, MyUiManager& registry) {
    UpgradeButtons out;
    out.sdk = &AddSdkManager(world);
    AddEventManager(world);
    // The buttons find the upgrade system on their parent when they are enabled.
    out.system = &parent.sceneObject().addComponent<UpgradeSystem>();
    SdkManager& sdk = *out.sdk;
    out.chef = &makeUpgradeButton<AddChefButton>(parent, "addButton", "Chef", 0.1f, sdk, registry.addButton);
    out.merge = &makeUpgradeButton<MergeButton>(parent, "mergerButton", "Merge", 0.3f, sdk, registry.mergerButton);
    out.kitchen =
        &makeUpgradeButton<KitchenUpgradeButton>(parent, "kitchenButton", "Kitchen", 0.5f, sdk, registry.kitchenButton);
    out.restaurant = &makeUpgradeButton<RestarauntUpgradeButton>(parent, "restarauntButton", "Tables", 0.7f, sdk,
                                                                 registry.restarauntButton);
    out.income =
        &makeUpgradeButton<IncomeUpgradeButton>(parent, "incomeButton", "Income", 0.9f, sdk, registry.incomeButton);
    registry.mergerButton->sceneObject().setActive(false);
    return out;
}

}  // namespace content
