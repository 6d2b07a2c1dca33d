/*
 * Passes each request on to the controller or hook that serves it and copes with that one being
 * absent: a save then leaves only a warning, and a level order comes back empty.
 */
#include "game/flow/LevelServices.h"

#include "engine/io/Log.h"
#include "game/data/SaveLoadController.h"
#include "game/services/LogManager.h"
#include "game/services/RemoteConfigController.h"

void LevelServices::SaveGameData() {
    if (SaveLoadController* saves = SaveLoadController::Instance.get()) {
        saves->SaveGameData();
        return;
    }
    engine::Log::warning("LevelManager: no SaveLoadController in the scene; the record is not saved");
}

bool LevelServices::IsRemoteConfigActive() {
    // A wired hook decides alone; when it answers false, the controller is not asked as well.
    if (RemoteConfigActiveHook) return RemoteConfigActiveHook();
    const RemoteConfigController* controller = RemoteConfigController::Instance.get();
    return controller && controller->IsRemoveConfigActive;
}

std::string LevelServices::FetchedLevelOrder() {
    if (FetchedLevelOrderHook) return FetchedLevelOrderHook();
    const RemoteConfigController* controller = RemoteConfigController::Instance.get();
    // The controller and its data are tested separately, as either can be null on its own.
    return controller && controller->RemoteConfigData ? controller->RemoteConfigData->CurrentLevelOrder : std::string();
}

void LevelServices::SetLevelEditorData(const std::string& levelName) {
    if (LevelEditorHook) LevelEditorHook(levelName);
}

void LevelServices::DebugLog(const std::string& text) { LogManager::DebugLog(text); }

void LevelServices::ApplyBuildType(LevelManager::BuildTypes buildType) {
    // Compared with DEVELOPMENT, so any other build type turns the development log off.
    LogManager::SetDevelopment(buildType == LevelManager::BuildTypes::DEVELOPMENT);
}
