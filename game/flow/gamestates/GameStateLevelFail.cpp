/*
 * Registers GameStateLevelFail during static initialisation, so that a LEVEL_FAIL request finds
 * its class.
 */
#include "game/flow/gamestates/GameStateLevelFail.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace VornGames::GameStatesFactory {
namespace {

const GameStateRegistration<GameStateLevelFail> registration;

}  // namespace
}  // namespace VornGames::GameStatesFactory
