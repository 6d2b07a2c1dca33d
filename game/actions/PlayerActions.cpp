/*
 * Builds the list of action objects and registers the building function with the dispatcher during
 * static initialisation. The dispatcher gets the function's address and not a list, so each call
 * makes new objects, owned by the returned vector. Actions that differ only in data share a class:
 * one upgrade action per track, and two toggles told apart by a name and a member pointer.
 */
#include "game/actions/PlayerActions.h"

#include "game/actions/AddMoneyAction.h"
#include "game/actions/CameraDragAction.h"
#include "game/actions/CameraSettingAction.h"
#include "game/actions/CollectAwayEarningsAction.h"
#include "game/actions/LevelActions.h"
#include "game/actions/ResetProgressAction.h"
#include "game/actions/SetSettingAction.h"
#include "game/actions/SpeedUpAction.h"
#include "game/actions/StartPlayAction.h"
#include "game/actions/ToggleSettingAction.h"
#include "game/actions/TuneAction.h"
#include "game/actions/UpgradeAction.h"
#include "game/data/ActionDispatcher.h"

std::vector<std::unique_ptr<PlayerAction>> MakePlayerActions() {
    std::vector<std::unique_ptr<PlayerAction>> out;
    // Each action keeps a reference to its track, so the tracks must outlive the returned list.
    for (const UpgradeTrack* track : UpgradeTrack::All()) out.push_back(std::make_unique<UpgradeAction>(*track));
    out.push_back(std::make_unique<StartPlayAction>());
    out.push_back(std::make_unique<SpeedUpAction>());
    out.push_back(std::make_unique<RetryAction>());
    out.push_back(std::make_unique<NextLevelAction>());
    out.push_back(std::make_unique<StartNextLevelAction>());
    out.push_back(std::make_unique<ResetProgressAction>());
    out.push_back(std::make_unique<AddMoneyAction>());
    out.push_back(std::make_unique<CollectAwayEarningsAction>());
    out.push_back(std::make_unique<TuneAction>());
    // The member pointer selects the bool this toggle changes; nothing checks that it fits the
    // name beside it, so the two must be paired with care.
    out.push_back(std::make_unique<ToggleSettingAction>(ToggleSettingAction::kSound, &SettingsData::Sounds));
    out.push_back(std::make_unique<ToggleSettingAction>(ToggleSettingAction::kVibration, &SettingsData::Vibration));
    out.push_back(std::make_unique<CameraDragAction>());
    out.push_back(std::make_unique<CameraSettingAction>());
    out.push_back(std::make_unique<SetSettingAction>());
    return out;
}

namespace {

// The game library is linked whole, so this runs in every program and test before main.
const bool catalogueHandedOver = (ActionDispatcher::SetCatalogue(&MakePlayerActions), true);

}  // namespace
