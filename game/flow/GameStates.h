#pragma once
// Short name for the game state enumeration in game code outside the state-machine package.
#include "game/flow/gamestates/GameStateFactory.h"

using GameStates = VornGames::GameStatesFactory::GameStateFactory::GameStates;
