/*
 * Registers the FINAL_MOMENTUM state with the factory during static initialisation.
 */
#include "game/flow/GameStateFinalMomentum.h"

#include "game/flow/gamestates/GameStateRegistration.h"

namespace {

const VornGames::GameStatesFactory::GameStateRegistration<GameStateFinalMomentum> registration;

}  // namespace
