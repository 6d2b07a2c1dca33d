/*
 * Registers GameStateSettings during static initialisation, so that a SETTINGS request finds its
 * class.
 */
#include "game/flow/gamestates/GameStateSettings.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace VornGames::GameStatesFactory {
namespace {

const GameStateRegistration<GameStateSettings> registration;

}  // namespace
}  // namespace VornGames::GameStatesFactory
