/*
 * Registers GameStatePlaying during static initialisation, so that a PLAYING request finds its
 * class.
 */
#include "game/flow/gamestates/GameStatePlaying.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace VornGames::GameStatesFactory {
namespace {

const GameStateRegistration<GameStatePlaying> registration;

}  // namespace
}  // namespace VornGames::GameStatesFactory
