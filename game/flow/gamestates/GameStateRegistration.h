#pragma once
// Makes a concrete state class known to the factory before main runs. Put one namespace-scope
// `const GameStateRegistration<MyState> registration;` in the class's .cpp file.
#include <memory>

#include "game/flow/gamestates/GameStateFactory.h"

namespace VornGames::GameStatesFactory {

template <class T>
class GameStateRegistration {
public:
    GameStateRegistration() {
        GameStateFactory::RegisterStateClass([] { return std::unique_ptr<GameState>(std::make_unique<T>()); });
    }
};

}  // namespace VornGames::GameStatesFactory
