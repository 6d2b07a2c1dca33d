#pragma once
// Every player action of the game, one of each. Handed to the dispatcher as its catalogue before main
// runs, so every world's dispatcher starts with all of them; a new action is added here.
#include <memory>
#include <vector>

#include "game/data/PlayerAction.h"

std::vector<std::unique_ptr<PlayerAction>> MakePlayerActions();
