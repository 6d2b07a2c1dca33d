#pragma once
// Every player action of the game, one of each, for the dispatcher to register.
#include <memory>
#include <vector>

#include "game/actions/PlayerAction.h"

std::vector<std::unique_ptr<PlayerAction>> MakePlayerActions();
