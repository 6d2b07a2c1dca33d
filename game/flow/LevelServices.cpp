#include "game/flow/LevelServices.h"

#include "engine/core/Log.h"

void LevelServices::SaveGameData() {
    if (SaveGameDataHook) {
        SaveGameDataHook();
        return;
    }
    engine::Log::once(engine::LogLevel::Warning, "LevelManager: no save controller wired; the record is not saved");
}

bool LevelServices::IsRemoteConfigActive() { return RemoteConfigActiveHook && RemoteConfigActiveHook(); }

std::string LevelServices::FetchedLevelOrder() { return FetchedLevelOrderHook ? FetchedLevelOrderHook() : std::string(); }

void LevelServices::SetLevelEditorData(const std::string& levelName) {
    if (LevelEditorHook) LevelEditorHook(levelName);
}

void LevelServices::DebugLog(const std::string& text, LevelManager::BuildTypes buildType) {
    if (buildType == LevelManager::BuildTypes::DEVELOPMENT) engine::Log::info(text);
}
