#pragma once
// The restaurant's surroundings, one template per level, and the level manager that places them; all
// from content/data/levels.json. A template is the root "Level-" + name, carrying the level's
// LevelSpecificProperties (its free-camera zoom range), with one child named after the theme that holds
// the props.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/flow/LevelGoal.h"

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
    // How each level's economy grows from the first's (LevelManager::EconomyGrowth), and each level's
    // goal by name.
    float economyGrowth = 1;
    float largestEconomyFactor = 1;
    std::map<std::string, LevelGoal> goals;
};

// One level's surroundings as authored: its theme, the free camera's zoom range, and the props.
struct LevelProps {
    std::string name;  // a model of data/models.json, or an empty placeholder
    engine::Vec3 scale{1};
    std::vector<engine::Vec3> positions;
};
struct LevelSurroundings {
    std::string theme;
    float cameraZoomMin = 0;
    float cameraZoomMax = 0;
    std::vector<LevelProps> props;
};

class ContentFile;
class LoadedContent;

// data/levels.json as read and checked: the level list, repeat start and opening level number (the
// names and the repeat start themselves are checked by the level manager when it uses them), the
// economy's growth from level to level, and every level's surroundings and goal by name. A bad file is a
// ContentError naming the field.
struct LevelsContent {
    LevelSettings settings;
    std::map<std::string, LevelSurroundings> levels;

    static LevelsContent Read(const ContentFile& file);
    static const LevelsContent& Of(LoadedContent& content);
};

// Registers "Levels/Level-" + name for every level described under "levels".
void RegisterLevelTemplates(engine::World& world);

// The anchor "Environment" and the "LevelManager" with the authored list, repeat start and number; the
// level is placed on the manager's first frame. Registers the templates first when the world has none.
LevelManager& BuildLevelManager(engine::World& world);

}  // namespace content
