/*
 * Gives the compiled-in version, the program's name cut from argv[0] with a fallback when that is
 * empty, and the line joining them.
 */
#include "app/common/ProgramVersion.h"

#include <filesystem>

namespace app {

const char* GameVersion() { return GAME_VERSION; }

std::string ProgramName(const char* argv0, const char* fallback) {
    const std::string name = argv0 ? std::filesystem::path(argv0).filename().string() : std::string();
    return name.empty() ? fallback : name;
}

std::string VersionLine(const std::string& program) { return program + " (Idle Restaurant) " + GameVersion() + "\n"; }

}  // namespace app
