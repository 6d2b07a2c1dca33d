/*
 * Builds the closing text of a run from the world's clock, the game data, the quality dump and the
 * counters. Sections whose data is absent are left out, so the text can be asked for even when no
 * game data was loaded. It is returned as one string, and printing is left to the caller.
 */
#include "RunSummary.h"

#include <cstdio>
#include <sstream>

#include "app/common/StateDump.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyFormat.h"

std::string BuildRunSummary(engine::World& world, std::uint64_t seed) {
    const engine::TimeState& t = world.time();
    std::ostringstream out;
    // Shared by the formatted lines; snprintf cuts a longer line at 159 characters instead of
    // overrunning.
    char line[160];
    std::snprintf(line, sizeof line, "Played %.1f s of game time (%.1f s real) in %llu frames, seed %llu.\n",
                  t.time, t.unscaledTime, static_cast<unsigned long long>(t.frameCount),
                  static_cast<unsigned long long>(seed));
    out << line;
    out << "Game state: " << CurrentStateName() << ", scene " << world.activeScene().buildIndex() << ".\n";
    if (const auto& data = GlobalVariables::GameData) {
        out << "Money: " << MoneyFormat::MoneyLabel(data->Player.Money) << ".\n";
    }
    // The object test comes first because looking up a key needs an object.
    if (const nlohmann::ordered_json quality = BuildQualityDump(world); quality.is_object() && quality["tier"].is_string()) {
        static const char* const kShadows[] = {"none", "hard", "soft"};
        // A value that is not a number counts as 0 and prints "none"; a number outside 0 to 2
        // prints "?".
        const int shadows = quality["shadows"].is_number() ? quality["shadows"].get<int>() : 0;
        std::snprintf(line, sizeof line,
                      "Quality: tier %s (%.2f GiB), level %d, render scale %.2f, shadows %s, %d fps.\n",
                      quality["tier"].get<std::string>().c_str(), quality["deviceMemoryMiB"].get<double>() / 1024.0,
                      quality["qualityLevel"].get<int>(), quality["renderScale"].get<double>(),
                      shadows >= 0 && shadows <= 2 ? kShadows[shadows] : "?", quality["targetFrameRate"].get<int>());
        out << line;
    }
    const engine::Stats& stats = world.stats();
    // The test also keeps the percentage from dividing by zero: 3 angry of 40 seated prints 7.5 %.
    if (const auto seated = stats.get("customersSeated"); seated > 0) {
        std::snprintf(line, sizeof line, "Customers: %lld served, %lld left angry of %lld seated (%.1f %% angry).\n",
                      static_cast<long long>(stats.get("customersServed")), static_cast<long long>(stats.get("customersAngry")),
                      static_cast<long long>(seated), 100.0 * static_cast<double>(stats.get("customersAngry")) / static_cast<double>(seated));
        out << line;
    }
    // Lists all counters by their raw names, including the customer counters already used above.
    for (const auto& [name, value] : stats.all()) out << "  " << name << ": " << value << "\n";
    return out.str();
}
