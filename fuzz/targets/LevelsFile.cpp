// content/data/levels.json: the level list and every level's surroundings, each template built once. A
// read list opens at level 1 or later, and every level's zoom range runs upwards from 0 or more.
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/levels/LevelTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"
#include "game/flow/LevelSpecificProperties.h"
#include "game/flow/LevelSpecificPropertiesScriptable.h"

namespace fuzz {

void LevelsFile(std::string_view input) {
    ReadAsContent("data/levels.json", input, [] {
        engine::World world;
        const content::LevelsContent& levels = content::LevelsContent::Of(content::LoadedContent::Of(world));
        Require(levels.settings.levelNumber >= 1, "opening level number below 1");
        content::RegisterLevelTemplates(world);
        for (const auto& [name, surroundings] : levels.levels) {
            engine::SceneObject* level = world.resources().loadTemplate(content::kLevelPathPrefix + name);
            Require(level != nullptr, "level " + name + " has no template");
            const auto* properties = level->getComponent<LevelSpecificProperties>();
            Require(properties && properties->Properties, "level " + name + " has no properties");
            const auto& p = *properties->Properties;
            Require(p.CameraZoomMinValue >= 0 && p.CameraZoomMaxValue >= p.CameraZoomMinValue, "level " + name + ": bad zoom range");
        }
    });
}

}  // namespace fuzz
