/*
 * Builds the five upgrade descriptions as function-local statics, each created on the first call
 * and returned by reference from then on. UpgradeAction can therefore hold a reference instead of
 * a copy. The values are positional and must follow the field order of the struct.
 */
#include "game/actions/UpgradeTrack.h"

#include "game/economy/UpgradeSystem.h"
#include "game/flow/MyUiManager.h"

// The maximum repeats the first limit, but UpgradeAction reads maxLevel alone; changing the limits
// table does not move the level at which buying stops.
const UpgradeTrack& UpgradeTrack::Chef() {
    // The action name and the event name have the same type, so swapping them would still compile.
    static const UpgradeTrack track{"buy-chef", "ChefButton", &MyUiManager::addButton, &GameData::currChefAmount,
                                    &GameData::chefCost, &SettingsData::cEcoAdjust, {2000, 200, 200}, 2000,
                                    &UpgradeSystem::CanAddChef, &UpgradeSystem::AddChef};
    return track;
}

const UpgradeTrack& UpgradeTrack::Merge() {
    // StateAt recognises the merge kind by this CanMergeChef pointer, which makes it more than a
    // plain check to call.
    static const UpgradeTrack track{"merge", "MergeButton", &MyUiManager::mergerButton, &GameData::mergeLevel,
                                    &GameData::mergeCost, &SettingsData::mEcoAdjust, {200, 200, 200}, 200,
                                    &UpgradeSystem::CanMergeChef, &UpgradeSystem::MergeChef};
    return track;
}

// With a maximum of 4, level 3 can still be bought and level 4 answers Maxed, whatever
// CanUpgradeKitchen returns.
const UpgradeTrack& UpgradeTrack::Kitchen() {
    // Four stoves to add; the limits table is not used.
    static const UpgradeTrack track{"upgrade-kitchen", "KitchenButton", &MyUiManager::kitchenButton,
                                    &GameData::currKitchenLevel, &GameData::kitchenUpCost, &SettingsData::kEcoAdjust,
                                    {200, 200, 200}, 4, &UpgradeSystem::CanUpgradeKitchen,
                                    &UpgradeSystem::UpgradeKitchen};
    return track;
}

// Level 9 is the last one that can be bought from; level 10 answers Maxed.
const UpgradeTrack& UpgradeTrack::Restaurant() {
    // Ten tables to add; the limits table is not used.
    static const UpgradeTrack track{"upgrade-restaurant", "RestaurantButton", &MyUiManager::restarauntButton,
                                    &GameData::currResLevel, &GameData::resUpCost, &SettingsData::rEcoAdjust,
                                    {200, 200, 200}, 10, &UpgradeSystem::CanUpgradeRestaurant,
                                    &UpgradeSystem::UpgradeRestaurant};
    return track;
}

const UpgradeTrack& UpgradeTrack::Income() {
    static const UpgradeTrack track{"upgrade-income", "IncomeButton", &MyUiManager::incomeButton,
                                    &GameData::currIncomeLevel, &GameData::incomeCost, &SettingsData::iEcoAdjust,
                                    {200, 200, 200}, 200, &UpgradeSystem::CanUpgradeIncome,
                                    &UpgradeSystem::UpgradeIncome};
    return track;
}
