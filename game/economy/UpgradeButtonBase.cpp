#include "game/economy/UpgradeButtonBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/economy/MoneyFormat.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/services/SdkManager.h"
#include "game/services/VibrationController.h"

void UpgradeButtonBase::onEnable() { LoadState(); }

void UpgradeButtonBase::start() { LoadState(); }

void UpgradeButtonBase::update() { Refresh(); }

void UpgradeButtonBase::LoadState() {
    if (const auto& data = GlobalVariables::GameData) {
        lvl = RecordLevel(*data);
        _cost = RecordCost(*data);
    }
    button = sceneObject().getComponent<engine::Button>();
    SetCost(_cost);
    upgradeSystem = sceneObject().getComponentInParent<UpgradeSystem>();
    maxLevelLimits = LimitsTable();
    maxLvl = MaxLevel();
}

void UpgradeButtonBase::SetCost(float cost) {
    _cost = cost;
    // Called every frame: the label is only formatted again when the price changed.
    if (!shownCost_ || *shownCost_ != cost) {
        shownCostLabel_ = MoneyFormat::PriceLabel(cost);
        shownCost_ = cost;
    }
    if (engine::Text* label = costText.get()) label->setText(shownCostLabel_);
}

void UpgradeButtonBase::ShowLevel() {
    if (engine::Text* label = lvlText.get()) label->setText("Lv." + std::to_string(lvl));
}

void UpgradeButtonBase::ShowMax() {
    if (engine::Text* label = costText.get()) label->setText("max");
}

bool UpgradeButtonBase::CanPay() const {
    const MoneyManager* money = MoneyManager::instance.get();
    return money && money->HasMoney(_cost);
}

bool UpgradeButtonBase::CanDoAction() const {
    const UpgradeSystem* system = upgradeSystem.get();
    return system && CanDo(*system);
}

void UpgradeButtonBase::Refresh() {
    SetCost(_cost);
    if (lvl < maxLvl) {
        isMaxed = false;
        ShowLevel();
    } else {
        isMaxed = true;
        ShowMax();
    }
    if (engine::Button* b = button.get()) b->setInteractable(CanPay() && !isMaxed);
}

bool UpgradeButtonBase::ButtonAction() {
    MoneyManager* money = MoneyManager::instance.get();
    if (!money || !money->SubMoney(_cost)) return false;
    if (lvl < maxLvl) {
        isMaxed = false;
        ++lvl;
        ShowLevel();
    }
    if (lvl >= maxLvl) {
        isMaxed = true;
        ShowMax();
    }
    SetCost(_cost);
    return true;
}

void UpgradeButtonBase::UpgradeButtonPress() {
    // The interactable state is from this frame's refresh; the balance may have changed since.
    if (isMaxed || lvl >= maxLvl || !CanPay()) return;
    UpgradeSystem* system = upgradeSystem.get();
    if (!system) {
        engine::Log::error(std::string(EventName()) + ": no upgrade system above the button; nothing bought");
        return;
    }
    if (!CanDo(*system) || !DoAction(*system)) return;
    if (!ButtonAction()) {
        engine::Log::error(std::string(EventName()) + ": the upgrade was done but the price could not be taken");
        return;
    }
    if (VibrationController* haptics = VibrationController::Instance.get())
        haptics->Haptic(engine::HapticType::Selection);

    const auto& data = GlobalVariables::GameData;
    if (!data) return;
    _cost = _cost + _cost * GrowthFactor(data->Settings);
    RecordCost(*data) = std::trunc(_cost);
    RecordLevel(*data) = lvl;
    SaveLoadController::PurchaseMade();
    if (SdkManager* sdk = sdKManager.get())
        sdk->SendCustomEvent(EventName(), std::to_string(data->LevelNumber), std::to_string(lvl));
    else
        engine::Log::once(engine::LogLevel::Warning, "Upgrade buttons: no SdkManager; purchases are not reported");
}

void UpgradeButtonBase::remapRefs(const engine::CloneMap& map) {
    map.remap(costText);
    map.remap(lvlText);
    map.remap(upgradeSystem);
    map.remap(button);
    map.remap(sdKManager);
}
