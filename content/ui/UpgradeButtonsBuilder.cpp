/*
 * Builds the row of upgrade buttons and wires each one to its upgrade logic, its feedback and the
 * HUD registry. BuildUpgradeButtons first adds the managers and the upgrade system, since the
 * buttons need them, then calls makeUpgradeButton once per button class. That template lays out
 * the labels, icons and price plate, adds the logic and feedback components to the button's object
 * and binds the click. The returned struct gives the caller plain pointers to what was made.
 */
#include "content/ui/UpgradeButtonsBuilder.h"

#include "content/common/AnalyticsObjects.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UpgradeButtonFeedback.h"
#include "content/ui/UiIcons.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

constexpr float kRowY = 36;
// The sizes and offsets of the child widgets below are chosen to fit this box. The price plate,
// for example, is 176 wide, 22 less than the button, so a change here means adjusting them too.
const engine::Vec2 kButtonSize{198, 250};

// B must derive from UpgradeButtonBase for the click binding and offer costText, lvlText and
// sdKManager. The child objects are named after the button, such as "addButtonIcon", which keeps
// them distinct across the row.
template <class B>
B& makeUpgradeButton(engine::Transform& parent, const std::string& name, const std::string& label, const char* icon,
                     float anchorX, SdkManager& sdk, engine::Ref<engine::Button>& registryField) {
    // This is the current world's kit, so the buttons should be built while their own world is
    // current.
    const UiKit& kit = UiKit::Get();
    // Made with an empty label. The caption is then looked up as the child called name + "Text",
    // such as "addButtonText", so this step depends on how MakeButton names its label.
    engine::Button& button = MakeButton(parent, name, "", {anchorX, 0}, kButtonSize, {0, kRowY});
    // A purchase chimes (the upgrade action's cue); a press the balance does not cover answers softly.
    button.clickSound.clear();
    button.refusedSound = "refused";
    engine::Transform& t = button.transform();
    // Top down: level, icon, name, then the price on a dark strip with a coin.
    engine::Text& caption = *t.sceneObject().findChild(name + "Text")->getComponent<engine::Text>();
    caption.setText(label);
    caption.fontSize = 30;
    caption.alignment = engine::TextAnchor::MiddleCenter;
    auto* captionRect = caption.sceneObject().getComponent<engine::RectTransform>();
    captionRect->anchorAt({0.5f, 0}, {180, 36}, {0, 72});
    engine::Text& level = MakeText(t, name + kLevelLabelSuffix, "", {0.5f, 1}, {180, 40}, {0, -10}, 30, kit.onPrimary, true);
    MakeIcon(t, name + "Icon", icon, {0.5f, 0.5f}, {84, 84}, {0, 29});
    // The coin and the cost label are children of the plate, so their anchors and offsets are
    // relative to it and they move with it.
    engine::Transform& plate = MakePlate(t, name + "PricePlate", {0.5f, 0}, {176, 56}, {0, 12}).transform();
    MakeIcon(plate, name + "Coin", kIconCoin, {0, 0.5f}, {40, 40}, {10, 0});
    engine::Text& cost = MakeText(plate, name + kCostLabelSuffix, "", {1, 0.5f}, {118, 50}, {-6, 0}, 34, kit.onPlate, true);
    // The label and SDK fields are filled in only after addComponent returns, so code of B that
    // runs during that call cannot count on them.
    B& upgrade = button.sceneObject().addComponent<B>();
    upgrade.costText = &cost;
    upgrade.lvlText = &level;
    upgrade.sdKManager = &sdk;
    // Its looks (done, locked, how near the price is) and its answers to presses it cannot take.
    auto& feedback = button.sceneObject().addComponent<UpgradeButtonFeedback>();
    feedback.upgrade = &upgrade;
    // The feedback's lateUpdate returns early without a look, so the button needs its UiLook for
    // any of the animation to run.
    feedback.look = button.sceneObject().getComponent<engine::UiLook>();
    // The caption doubles as the place for answers: a refused press replaces "Chef" for a moment,
    // then the feedback restores it.
    feedback.answerLabel = &caption;
    BindButton<UpgradeButtonBase>(button, upgrade, &UpgradeButtonBase::UpgradeButtonPress);
    // Writes through the reference into the caller's registry, which BuildUpgradeButtons relies on
    // when it hides the merge button.
    registryField = &button;
    return upgrade;
}

}  // namespace

UpgradeButtons BuildUpgradeButtons(engine::World& world, engine::Transform& parent, MyUiManager& registry) {
    UpgradeButtons out;
    // Made before the buttons, because each of them is given this manager.
    out.sdk = &AddSdkManager(world);
    AddEventManager(world);
    // The buttons find the upgrade system on their parent when they are enabled.
    out.system = &parent.sceneObject().addComponent<UpgradeSystem>();
    SdkManager& sdk = *out.sdk;
    // Anchors from 0.1 to 0.9 in steps of 0.2 centre the buttons in five equal columns. On a
    // parent 1080 wide the centres are 216 apart, which leaves 18 between buttons 198 wide.
    out.chef = &makeUpgradeButton<AddChefButton>(parent, "addButton", "Chef", kIconChef, 0.1f, sdk, registry.addButton);
    out.merge = &makeUpgradeButton<MergeButton>(parent, "mergerButton", "Merge", kIconMerge, 0.3f, sdk, registry.mergerButton);
    out.kitchen =
        &makeUpgradeButton<KitchenUpgradeButton>(parent, "kitchenButton", "Kitchen", kIconKitchen, 0.5f, sdk, registry.kitchenButton);
    out.restaurant = &makeUpgradeButton<RestarauntUpgradeButton>(parent, "restarauntButton", "Tables", kIconTables, 0.7f, sdk,
                                                                 registry.restarauntButton);
    out.income =
        &makeUpgradeButton<IncomeUpgradeButton>(parent, "incomeButton", "Income", kIconIncome, 0.9f, sdk, registry.incomeButton);
    // Has to follow the merge button's makeUpgradeButton call, which sets this registry field.
    registry.mergerButton->sceneObject().setActive(false);
    return out;
}

}  // namespace content
