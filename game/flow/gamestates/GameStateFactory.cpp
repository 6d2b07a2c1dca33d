#include "game/flow/gamestates/GameStateFactory.h"

#include <ostream>
#include <vector>

#include "engine/io/Log.h"
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {
namespace {

// Every concrete state class, as registered at start-up. A function-local static, so registrations from
// any translation unit find it constructed whatever the order of static initialisation.
std::vector<GameStateFactory::Creator>& StateClasses() {
    static std::vector<GameStateFactory::Creator> classes;
    return classes;
}

}  // namespace

void GameStateFactory::RegisterStateClass(Creator creator) {
    if (creator) StateClasses().push_back(std::move(creator));
}

bool GameStateFactory::IsInitialized() { return _gameStateDict != nullptr; }

void GameStateFactory::InitializeFactory() {
    if (_gameStateDict) return;
    _gameStateDict = std::make_unique<std::map<GameStates, Creator>>();
    for (const Creator& create : StateClasses()) {
        // One throw-away object per class tells which state the class stands for.
        const std::unique_ptr<GameState> sample = create();
        if (!sample) continue;
        const GameStates state = sample->MyState();
        if (!_gameStateDict->emplace(state, create).second)
            engine::Log::error("GameStateFactory: a second state class for " + ToString(state) +
                               " was ignored");
    }
}

std::unique_ptr<GameState> GameStateFactory::GetGameState(GameStates state) {
    InitializeFactory();
    const auto it = _gameStateDict->find(state);
    if (it == _gameStateDict->end()) return nullptr;
    return it->second();
}

std::string ToString(GameStateFactory::GameStates state) {
    using S = GameStateFactory::GameStates;
    switch (state) {
        case S::MAIN_MENU: return "MAIN_MENU";
        case S::PLAYING: return "PLAYING";
        case S::PAUSE: return "PAUSE";
        case S::SETTINGS: return "SETTINGS";
        case S::LEVEL_COMPLETE: return "LEVEL_COMPLETE";
        case S::LEVEL_FAIL: return "LEVEL_FAIL";
        case S::FINAL_MOMENTUM: return "FINAL_MOMENTUM";
    }
    return std::to_string(static_cast<unsigned>(state));
}

std::ostream& operator<<(std::ostream& out, GameStateFactory::GameStates state) { return out << ToString(state); }

}  // namespace VornGames::GameStatesFactory
