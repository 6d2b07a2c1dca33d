/*
 * Registers GameStateLevelComplete during static initialisation, so that a LEVEL_COMPLETE request
 * finds its class.
 */
#include "game/flow/gamestates/GameStateLevelComplete.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace VornGames::GameStatesFactory {
namespace {

const GameStateRegistration<GameStateLevelComplete> registration;

}  // namespace
}  // namespace VornGames::GameStatesFactory
