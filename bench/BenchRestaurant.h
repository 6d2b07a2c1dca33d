#pragma once
// The restaurant as the benchmarks open it: a fresh data folder, the game's content with the scripted
// owner buying upgrades, and play started as a player starts it (customers only come once the game plays).
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/GameContent.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/saveload/DataManager.h"
#include "game/flow/GameStateManager.h"

namespace bench {

// A world setting with a data folder emptied first: the restaurant saves on quit, and a save left behind
// would be loaded instead of the record asked for.
inline engine::WorldConfig FreshWorldConfig(std::uint64_t seed, const std::string& folder) {
    engine::Log::setEcho(false);
    engine::WorldConfig config;
    config.seed = seed;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / folder;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    config.dataDir = dir.string();
    return config;
}

// Opens the restaurant in the world and starts play; fullRecord opens it fully expanded. A saved record, if
// given, is written to the data folder first and opened as a returning player's game.
inline void StartPlayingRestaurant(engine::World& world, bool fullRecord, const GameData* saved = nullptr) {
    content::ContentOptions options;
    options.autoOwner = true;
    options.fullRecord = fullRecord;
    content::RegisterGameContent(world, options);
    if (saved) VornGames::SaveLoadManager::DataManager().SaveData(*saved, "GameData");
    world.loadSceneNow(content::kBootScene);
    for (int i = 0; i < 10; ++i) world.step(1.0f / 60.0f);
    if (GameStateManager* m = GameStateManager::Instance.get()) m->ChangeState(GameStates::PLAYING);
}

}  // namespace bench
