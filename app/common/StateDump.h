#pragma once
// The JSON snapshot a headless run writes at its end: the game record, the game state, the loaded scene,
// the time scale, the visible widgets and the run's counters.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

nlohmann::ordered_json BuildStateDump(engine::World& world);
// The device quality tier and what it set (the dump's "quality"); null while the scene has no tiers.
nlohmann::ordered_json BuildQualityDump(engine::World& world);
// Name of the current game state ("PLAYING"), or "NONE" while no state controller exists.
std::string CurrentStateName();
