#include "RunSummary.h"

#include <cstdio>
#include <sstream>

#include "StateDump.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyFormat.h"

std::string BuildRunSummary(engine::World& world, std::uint64_t seed) {
    const engine::TimeState& t = world.time();
    std::ostringstream out;
    char line[160];
    std::snprintf(line, sizeof line, "Played %.1f s of game time (%.1f s real) in %llu frames, seed %llu.\n",
                  t.time, t.unscaledTime, static_cast<unsigned long long>(t.frameCount),
                  static_cast<unsigned long long>(seed));
    out << line;
    out << "Game state: " << CurrentStateName() << ", scene " << world.activeScene().buildIndex() << ".\n";
    if (const auto& data = GlobalVariables::GameData) {
        out << "Money: " << MoneyFormat::MoneyLabel(data->Player.Money) << ".\n";
    }
    for (const auto& [name, value] : world.stats().all()) out << "  " << name << ": " << value << "\n";
    return out.str();
}
