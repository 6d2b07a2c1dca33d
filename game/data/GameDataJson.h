#pragma once
// JSON view of the game record for state dumps: nested records become objects, lists arrays, and every
// key is the field's own name, in declaration order.
#include <nlohmann/json.hpp>

class GameData;

nlohmann::ordered_json ToJson(const GameData& data);
