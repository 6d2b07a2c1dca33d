/*
 * Registers GameStatePause during static initialisation, so that a PAUSE request finds its class.
 */
#include "game/flow/gamestates/GameStatePause.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace VornGames::GameStatesFactory {
namespace {

const GameStateRegistration<GameStatePause> registration;

}  // namespace
}  // namespace VornGames::GameStatesFactory
