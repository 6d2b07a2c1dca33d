#include "content/levels/LevelTemplates.h"

#include <memory>

#include "content/common/ContentFile.h"
#include "content/common/ContentOptions.h"
#include "content/look/LevelLook.h"
#include "content/look/ModelAttach.h"
#include "content/look/ModelLibrary.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/LevelManager.h"
#include "content/levels/TileKit.h"
#include "game/flow/LevelSpecificProperties.h"
#include "game/flow/LevelSpecificPropertiesScriptable.h"

namespace content {

namespace {

constexpr const char* kLevelsFile = "data/levels.json";

ContentFile Sub(const ContentFile& file, const std::string& label, const nlohmann::json& node) {
    return ContentFile(file.name() + " " + label, node);
}

void BuildProps(engine::World& world, const ContentFile& level, const std::string& label, engine::Transform& parent) {
    const nlohmann::json& props = level.at("props");
    if (!props.is_array()) level.fail("props", "must be a list");
    for (std::size_t i = 0; i < props.size(); ++i) {
        const ContentFile prop = Sub(level, label + ".props[" + std::to_string(i) + "]", props[i]);
        const std::string name = prop.text("name");
        const engine::Vec3 scale = prop.vec3("scale");
        if (!(scale.x > 0 && scale.y > 0 && scale.z > 0)) prop.fail("scale", "must be above 0 on every axis");
        const nlohmann::json& positions = prop.at("positions");
        if (!positions.is_array() || positions.empty()) prop.fail("positions", "must list at least one position");
        for (std::size_t k = 0; k < positions.size(); ++k) {
            const engine::Vec3 at =
                Sub(prop, "positions[" + std::to_string(k) + "]", nlohmann::json{{"p", positions[k]}}).vec3("p");
            engine::SceneObject& object = world.createTemplate(name, &parent);
            object.transform().setLocalPosition(at);
            object.transform().setLocalScale(scale);
            // Models are drawn for one prop scale: the level's scale stretches them from there.
            if (world.subsystem<ModelLibrary>().hasModel(name)) {
                engine::MeshRenderer& model = AttachModel(world, object, name);
                model.sceneObject().transform().setLocalScale(engine::Vec3(1) / world.subsystem<ModelLibrary>().drawnSize(name));
            }
        }
    }
}

}  // namespace

LevelSettings LoadLevelSettings() {
    const ContentFile file = ContentFile::Load(kLevelsFile);
    LevelSettings settings;
    const nlohmann::json& list = file.at("levelResourcePaths");
    if (!list.is_array()) file.fail("levelResourcePaths", "must be a list of level names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) file.fail("levelResourcePaths", "entry " + std::to_string(i) + " must be text");
        settings.levelResourcePaths.push_back(list[i].get<std::string>());
    }
    settings.repeatStartingLevel = file.integer("repeatStartingLevel");
    settings.levelNumber = file.integer("levelNumber");
    if (settings.levelNumber < 1) file.fail("levelNumber", "must be 1 or more");
    return settings;
}

void RegisterLevelTemplates(engine::World& world) {
    const ContentFile file = ContentFile::Load(kLevelsFile);
    const nlohmann::json& levels = file.at("levels");
    if (!levels.is_object()) file.fail("levels", "must map level names to their surroundings");
    for (const auto& [name, node] : levels.items()) {
        if (!LevelManager::IsValidLevelName(name))
            file.fail("levels." + name, "is not a level name (only letters, digits, '-' and '_')");
        const std::string label = "levels." + name;
        // Checked now, so a bad level is reported when the game starts, not when it is first placed.
        const ContentFile level = Sub(file, label, node);
        const std::string theme = level.text("theme");
        auto properties = std::make_shared<LevelSpecificPropertiesScriptable>();
        properties->CameraZoomMinValue = level.number("cameraZoomMin");
        properties->CameraZoomMaxValue = level.number("cameraZoomMax");
        if (properties->CameraZoomMinValue < 0 || properties->CameraZoomMaxValue < properties->CameraZoomMinValue)
            level.fail("cameraZoomMax", "must be at least cameraZoomMin, and both 0 or more");
        (void)level.at("props");

        const std::string levelName = name;
        const nlohmann::json levelNode = node;
        const std::string fileName = file.name();
        world.resources().registerTemplate(
            kLevelPathPrefix + name,
            [levelName, levelNode, fileName, label, theme, properties](engine::World& w) -> engine::SceneObject& {
                engine::SceneObject& root = w.createTemplate("Level-" + levelName);
                root.addComponent<LevelSpecificProperties>().Properties = properties;
                root.addComponent<LevelLook>().theme = theme;
                engine::SceneObject& surroundings = w.createTemplate(theme, &root.transform());
                BuildProps(w, ContentFile(fileName + " " + label, levelNode), label, surroundings.transform());
                return root;
            });
    }
}

LevelManager& BuildLevelManager(engine::World& world) {
    const LevelSettings settings = LoadLevelSettings();
    const std::string firstPath = settings.levelResourcePaths.empty()
                                      ? std::string()
                                      : kLevelPathPrefix + settings.levelResourcePaths.front();
    if (firstPath.empty() || !world.resources().has(firstPath)) RegisterLevelTemplates(world);

    engine::SceneObject& anchor = world.createObject("Environment");
    auto& levels = world.createObject("LevelManager").addComponent<LevelManager>();
    levels.LevelResourcePaths = settings.levelResourcePaths;
    levels.RepeatStartingLevel = settings.repeatStartingLevel;
    levels._levelNumber = settings.levelNumber;
    // A level asked for by name opens instead of the authored first one.
    const std::string& asked = CurrentContentOptions().level;
    for (std::size_t i = 0; i < settings.levelResourcePaths.size(); ++i)
        if (!asked.empty() && settings.levelResourcePaths[i] == asked) levels._levelNumber = static_cast<int>(i) + 1;
    levels.EnvironmentPosition = &anchor.transform();
    // The tile kit: levels with a tile asset ("LevelScriptable/Level-" + name) get their car park built.
    levels.LevelEditor = &BuildTileLevelObject(world).transform();
    return levels;
}

}  // namespace content
