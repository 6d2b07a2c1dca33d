#pragma once
// JSON view of the game record for state dumps: nested records become objects, lists arrays, and every
// key is the field's own name.
#include <nlohmann/json.hpp>

class GameData;

nlohmann::json ToJson(const GameData& data);
