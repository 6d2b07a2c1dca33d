#pragma once
// The restaurant's surroundings, one template per level, and the level manager that places them; all
// from content/data/levels.json. A template is the root "Level-" + name, carrying the level's
// LevelSpecificProperties (its free-camera zoom range), with one child named after the theme that holds
// the props.
#include <string>
#include <vector>

namespace engine {
class World;
}

class LevelManager;

namespace content {

inline constexpr const char* kLevelPathPrefix = "Levels/Level-";

struct LevelSettings {
    std::vector<std::string> levelResourcePaths;  // level names in play order
    int repeatStartingLevel = 0;
    int levelNumber = 1;
};

// The level list, repeat start and opening level number. A bad file throws ContentError naming the
// field; the names and the repeat start themselves are checked by the level manager when it uses them.
LevelSettings LoadLevelSettings();

// Registers "Levels/Level-" + name for every level described under "levels".
void RegisterLevelTemplates(engine::World& world);

// The anchor "Environment" and the "LevelManager" with the authored list, repeat start and number; the
// level is placed on the manager's first frame. Registers the templates first when the world has none.
LevelManager& BuildLevelManager(engine::World& world);

}  // namespace content
