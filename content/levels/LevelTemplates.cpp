/*
 * Turns the levels file into checked settings and surroundings, and those into level templates and
 * a configured level manager. The file is read once per loaded content, and both the template
 * registration and the manager's setup work from that result. Registering a level only stores a
 * recipe under its path; its root, theme child and props are created when the recipe runs. The
 * manager's setup makes sure of the templates first, then copies the authored settings and applies
 * the content options over them.
 */
#include "content/levels/LevelTemplates.h"

#include <memory>

#include "content/common/ContentFile.h"
#include "content/common/ContentOptions.h"
#include "content/common/LoadedContent.h"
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

// Creates one object per listed position, so three positions give three siblings of the same name.
// A prop without a model still gets its object, with only a place and a scale.
void BuildProps(engine::World& world, const LevelSurroundings& level, engine::Transform& parent) {
    for (const LevelProps& prop : level.props) {
        for (const engine::Vec3& at : prop.positions) {
            engine::SceneObject& object = world.createTemplate(prop.name, &parent);
            object.transform().setLocalPosition(at);
            object.transform().setLocalScale(prop.scale);
            // Models are drawn for one prop scale: the level's scale stretches them from there.
            if (world.subsystem<ModelLibrary>().hasModel(prop.name)) {
                engine::MeshRenderer& model = AttachModel(world, object, prop.name);
                // The division undoes the drawn size on each axis, and the scale of the prop's
                // object then applies. With a drawn size of 2 the model gets 0.5: a level scale of
                // 2 shows it as drawn, and 3 shows it half as large again.
                model.sceneObject().transform().setLocalScale(engine::Vec3(1) / world.subsystem<ModelLibrary>().drawnSize(prop.name));
            }
        }
    }
}

LevelSurroundings ReadSurroundings(const ContentFile& level) {
    LevelSurroundings out;
    out.theme = level.text("theme");
    out.cameraZoomMin = level.number("cameraZoomMin");
    out.cameraZoomMax = level.number("cameraZoomMax");
    // Only the lower bound needs a test against 0, because an upper bound that is not below it
    // cannot be negative either. Equal bounds pass.
    if (out.cameraZoomMin < 0 || out.cameraZoomMax < out.cameraZoomMin)
        level.fail("cameraZoomMax", "must be at least cameraZoomMin, and both 0 or more");
    const nlohmann::json& props = level.at("props");
    if (!props.is_array()) level.fail("props", "must be a list");
    for (std::size_t i = 0; i < props.size(); ++i) {
        const ContentFile prop = level.element("props", i);
        LevelProps p;
        p.name = prop.text("name");
        p.scale = prop.vec3("scale");
        // Asking for "above 0" and negating the answer also refuses a NaN, which a test for "0 or
        // less" would let through.
        if (!(p.scale.x > 0 && p.scale.y > 0 && p.scale.z > 0)) prop.fail("scale", "must be above 0 on every axis");
        const nlohmann::json& positions = prop.at("positions");
        if (!positions.is_array() || positions.empty()) prop.fail("positions", "must list at least one position");
        for (std::size_t k = 0; k < positions.size(); ++k)
            p.positions.push_back(prop.toVec3(positions[k], "positions[" + std::to_string(k) + "]"));
        out.props.push_back(std::move(p));
    }
    return out;
}

// A goal: at least one of its targets, each a known one.
LevelGoal ReadGoal(const ContentFile& goal) {
    if (!goal.root().is_object()) goal.fail("", "must be an object of targets");
    LevelGoal g;
    for (const auto& item : goal.root().items()) {
        const std::string& key = item.key();  // a plain name: clang 14 lets no lambda see a structured binding
        // Unknown keys are refused rather than skipped: a misspelt target would otherwise vanish
        // and leave the goal easier than written.
        if (key != "kitchenExpanded" && key != "diningRoomExpanded" && key != "served" && key != "earned")
            goal.fail(key, "is no target (kitchenExpanded, diningRoomExpanded, served, earned)");
    }
    // An absent flag reads as false, the same as one written as false. Anything but a JSON
    // boolean, such as 1, is refused.
    auto flag = [&goal](const char* key) {
        if (!goal.root().contains(key)) return false;
        const nlohmann::json& v = goal.at(key);
        if (!v.is_boolean()) goal.fail(key, "must be true or false");
        return v.get<bool>();
    };
    g.kitchenExpanded = flag("kitchenExpanded");
    g.diningRoomExpanded = flag("diningRoomExpanded");
    if (goal.root().contains("served")) g.served = goal.integer("served", 0, 10000000);
    if (goal.root().contains("earned")) g.earned = goal.integer("earned", 0, 2000000000);
    if (g.empty()) goal.fail("", "needs at least one target");
    return g;
}

}  // namespace

LevelsContent LevelsContent::Read(const ContentFile& file) {
    LevelsContent out;
    LevelSettings& settings = out.settings;
    const nlohmann::json& list = file.at("levelResourcePaths");
    if (!list.is_array()) file.fail("levelResourcePaths", "must be a list of level names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) file.fail("levelResourcePaths", "entry " + std::to_string(i) + " must be text");
        settings.levelResourcePaths.push_back(list[i].get<std::string>());
    }
    settings.repeatStartingLevel = file.integer("repeatStartingLevel");
    settings.levelNumber = file.integer("levelNumber");
    if (settings.levelNumber < 1) file.fail("levelNumber", "must be 1 or more");
    settings.economyGrowth = file.number("economyGrowth", 1, 100);
    settings.largestEconomyFactor = file.number("largestEconomyFactor", 1, 1.0e6f);

    const nlohmann::json& levels = file.at("levels");
    if (!levels.is_object()) file.fail("levels", "must map level names to their surroundings");
    for (const auto& [name, node] : levels.items()) {
        // Checked before anything else is done with the name, because it becomes part of a dotted
        // field path just below and of a template path later. A dot in it would read as one more
        // step into the file.
        if (!LevelManager::IsValidLevelName(name))
            file.fail("levels." + name, "is not a level name (only letters, digits, '-' and '_')");
        const ContentFile level = file.part("levels." + name);
        out.levels.emplace(name, ReadSurroundings(level));
        // The goal is optional: a level without one gets no entry in the map, rather than an empty
        // goal.
        if (node.contains("goal")) settings.goals.emplace(name, ReadGoal(level.part("goal")));
    }
    return out;
}

// The reference points into the loaded content, which keeps the result, so it must not be held for
// longer than that content.
const LevelsContent& LevelsContent::Of(LoadedContent& content) {
    return content.once<LevelsContent>([](LoadedContent& c) { return Read(c.file(kLevelsFile)); });
}

void RegisterLevelTemplates(engine::World& world) {
    for (const auto& [name, level] : LevelsContent::Of(LoadedContent::Of(world)).levels) {
        auto properties = std::make_shared<LevelSpecificPropertiesScriptable>();
        properties->CameraZoomMinValue = level.cameraZoomMin;
        properties->CameraZoomMaxValue = level.cameraZoomMax;
        const std::string levelName = name;
        // The recipe runs after this loop has ended, so it captures its own copies of the name and
        // surroundings. The properties are captured as a shared pointer instead: every root built
        // for this level refers to the same zoom range object.
        const LevelSurroundings surroundings = level;
        world.resources().registerTemplate(
            kLevelPathPrefix + name, [levelName, surroundings, properties](engine::World& w) -> engine::SceneObject& {
                engine::SceneObject& root = w.createTemplate("Level-" + levelName);
                root.addComponent<LevelSpecificProperties>().Properties = properties;
                root.addComponent<LevelLook>().theme = surroundings.theme;
                engine::SceneObject& around = w.createTemplate(surroundings.theme, &root.transform());
                BuildProps(w, surroundings, around.transform());
                return root;
            });
    }
}

LevelManager& BuildLevelManager(engine::World& world) {
    const LevelSettings& settings = LevelsContent::Of(LoadedContent::Of(world)).settings;
    const std::string firstPath = settings.levelResourcePaths.empty()
                                      ? std::string()
                                      : kLevelPathPrefix + settings.levelResourcePaths.front();
    // The first level's path stands for all of them, since the templates are registered together.
    // With an empty level list there is no path to ask for, and registration simply runs.
    if (firstPath.empty() || !world.resources().has(firstPath)) RegisterLevelTemplates(world);

    engine::SceneObject& anchor = world.createObject("Environment");
    auto& levels = world.createObject("LevelManager").addComponent<LevelManager>();
    levels.LevelResourcePaths = settings.levelResourcePaths;
    levels.RepeatStartingLevel = settings.repeatStartingLevel;
    // A restaurant opened fully expanded is a designers' run of the full load (benchmarks, long
    // sessions), not a level played: it has no goal to complete.
    if (!CurrentContentOptions().fullRecord) levels.Goals = settings.goals;
    levels.EconomyGrowth = settings.economyGrowth;
    levels.LargestEconomyFactor = settings.largestEconomyFactor;
    levels._levelNumber = settings.levelNumber;
    // A level asked for by name opens instead of the authored first one.
    const std::string& asked = CurrentContentOptions().level;
    // Must follow the authored number set above, which it replaces. Level numbers start at 1:
    // asking for the third name matches at i = 2 and gives 3. A name that is not in the list
    // leaves the authored number, and a name listed twice opens at its last place.
    for (std::size_t i = 0; i < settings.levelResourcePaths.size(); ++i)
        if (!asked.empty() && settings.levelResourcePaths[i] == asked) levels._levelNumber = static_cast<int>(i) + 1;
    levels.EnvironmentPosition = &anchor.transform();
    levels.BuildType = CurrentContentOptions().release ? LevelManager::BuildTypes::RELEASE : LevelManager::BuildTypes::DEVELOPMENT;
    // The tile kit: levels with a tile asset ("LevelScriptable/Level-" + name) get their car park built.
    levels.LevelEditor = &BuildTileLevelObject(world).transform();
    return levels;
}

}  // namespace content
