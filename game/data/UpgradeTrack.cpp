/*
 * Defines the five upgrade tracks as constant rows, so that code handling upgrades can work from
 * one description instead of a branch per kind. Each row joins an UpgradeKind and its names to
 * members of GameData and SettingsData. All() collects the rows and Of() finds one by its kind.
 */
#include "game/data/UpgradeTrack.h"

const UpgradeTrack& UpgradeTrack::Chef() {
    // Built at the first call and kept until the program ends, so references to it stay valid. The
    // members are given as pointers to members, not values: the row holds no progress itself and
    // works with whichever record is live.
    static const UpgradeTrack track{UpgradeKind::Chef, "buy-chef", "ChefButton", &GameData::currChefAmount,
                                    &GameData::chefCost, &SettingsData::cEcoAdjust, {2000, 200, 200}, 2000};
    return track;
}

const UpgradeTrack& UpgradeTrack::Merge() {
    static const UpgradeTrack track{UpgradeKind::Merge, "merge", "MergeButton", &GameData::mergeLevel,
                                    &GameData::mergeCost, &SettingsData::mEcoAdjust, {200, 200, 200}, 200};
    return track;
}

const UpgradeTrack& UpgradeTrack::Kitchen() {
    // Four stoves to add; the limits table is not used.
    static const UpgradeTrack track{UpgradeKind::Kitchen, "upgrade-kitchen", "KitchenButton",
                                    &GameData::currKitchenLevel, &GameData::kitchenUpCost, &SettingsData::kEcoAdjust,
                                    {200, 200, 200}, 4};
    return track;
}

const UpgradeTrack& UpgradeTrack::Restaurant() {
    // Ten tables to add; the limits table is not used.
    static const UpgradeTrack track{UpgradeKind::Restaurant, "upgrade-restaurant", "RestaurantButton",
                                    &GameData::currResLevel, &GameData::resUpCost, &SettingsData::rEcoAdjust,
                                    {200, 200, 200}, 10};
    return track;
}

const UpgradeTrack& UpgradeTrack::Income() {
    static const UpgradeTrack track{UpgradeKind::Income, "upgrade-income", "IncomeButton", &GameData::currIncomeLevel,
                                    &GameData::incomeCost, &SettingsData::iEcoAdjust, {200, 200, 200}, 200};
    return track;
}

const std::array<const UpgradeTrack*, UpgradeTrack::kCount>& UpgradeTrack::All() {
    // The order must follow the numeric values of UpgradeKind, because Of() uses the kind as the
    // index.
    static const std::array<const UpgradeTrack*, kCount> all{&Chef(), &Merge(), &Kitchen(), &Restaurant(), &Income()};
    return all;
}

// There is no range check, so `kind` must be one of the five listed kinds.
const UpgradeTrack& UpgradeTrack::Of(UpgradeKind kind) { return *All()[static_cast<std::size_t>(kind)]; }
