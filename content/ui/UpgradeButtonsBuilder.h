#pragma once
// The HUD's five upgrade buttons along the bottom of the gameplay screen, each with its price and level
// labels, under the upgrade system that carries out their upgrades. Each button's object has the name of
// its HUD registry field (addButton, mergerButton, kitchenButton, restarauntButton, incomeButton), so
// scripts and the scripted owner press them by name, and its click is bound to its press. The purchases
// are reported to the scene's SdkManager, made here together with the scene's EventManager.
#include <string>

namespace engine {
class Transform;
class World;
}  // namespace engine

class AddChefButton;
class IncomeUpgradeButton;
class KitchenUpgradeButton;
class MergeButton;
class MyUiManager;
class RestarauntUpgradeButton;
class SdkManager;
class UpgradeSystem;

namespace content {

struct UpgradeButtons {
    UpgradeSystem* system = nullptr;
    SdkManager* sdk = nullptr;
    AddChefButton* chef = nullptr;
    MergeButton* merge = nullptr;
    KitchenUpgradeButton* kitchen = nullptr;
    RestarauntUpgradeButton* restaurant = nullptr;
    IncomeUpgradeButton* income = nullptr;
};

// Name suffixes of a button's two labels: NAME + suffix.
inline constexpr const char* kCostLabelSuffix = "CostText";
inline constexpr const char* kLevelLabelSuffix = "LevelText";

// Builds the upgrade system on `parent` and the buttons under it, and fills the registry's button fields.
// The merge button starts hidden; the chef manager shows it once three chefs can merge.
UpgradeButtons BuildUpgradeButtons(engine::World& world, engine::Transform& parent, MyUiManager& registry);

}  // namespace content
