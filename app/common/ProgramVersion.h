#pragma once
// The game's version (the one `project(... VERSION ...)` in the top CMakeLists.txt gives) and how every
// program under app/ names itself: by the name it was started as, so the build tree's bin/game-headless
// and an installed idle-restaurant-headless each print their own name in --help and --version.
#include <string>

namespace app {

// "1.0.0".
const char* GameVersion();
// The file name the program was started as (argv[0] without its folder), or `fallback` when that is empty.
std::string ProgramName(const char* argv0, const char* fallback);
// The one line --version prints: "idle-restaurant (Idle Restaurant) 1.0.0".
std::string VersionLine(const std::string& program);

}  // namespace app
