#pragma once
// The plain-text summary a headless run prints at its end.
#include <string>

namespace engine {
class World;
}

std::string BuildRunSummary(engine::World& world, std::uint64_t seed);
