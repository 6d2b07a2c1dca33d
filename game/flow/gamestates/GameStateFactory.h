#pragma once
// Makes the state object for a requested game state. State classes make themselves known at start-up
// (see GameStateRegistration.h), wherever they are declared; the lookup map from state value to class is
// built from them on the first lookup and only read afterwards.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <map>
#include <string>

namespace VornGames::GameStatesFactory {

class GameState;

class GameStateFactory {
public:
    enum class GameStates : std::uint8_t {
        MAIN_MENU = 0,
        PLAYING = 1,
        PAUSE = 2,
        SETTINGS = 3,
        LEVEL_COMPLETE = 4,
        LEVEL_FAIL = 5,
        FINAL_MOMENTUM = 6,
    };

    using Creator = std::function<std::unique_ptr<GameState>()>;

    GameStateFactory() = delete;

    // A new state object for `state`, owned by the caller; none when no class stands for `state`.
    static std::unique_ptr<GameState> GetGameState(GameStates state);

    // Called once per concrete state class before main runs (through GameStateRegistration).
    static void RegisterStateClass(Creator creator);
    // True once the lookup map exists (after the first GetGameState).
    static bool IsInitialized();

private:
    static void InitializeFactory();

    // State value to the class registered for it; absent until the first lookup.
    static inline std::unique_ptr<std::map<GameStates, Creator>> _gameStateDict;
};

// The enumerator's name ("MAIN_MENU", "PLAYING", ...); the number for a value outside the enumeration.
std::string ToString(GameStateFactory::GameStates state);
std::ostream& operator<<(std::ostream& out, GameStateFactory::GameStates state);

}  // namespace VornGames::GameStatesFactory
