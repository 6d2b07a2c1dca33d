/*
 * Registers GameStateMainMenu during static initialisation, so that a MAIN_MENU request finds its
 * class.
 */
#include "game/flow/gamestates/GameStateMainMenu.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace VornGames::GameStatesFactory {
namespace {

const GameStateRegistration<GameStateMainMenu> registration;

}  // namespace
}  // namespace VornGames::GameStatesFactory
