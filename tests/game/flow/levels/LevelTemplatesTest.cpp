// The four authored levels of content/data/levels.json as the restaurant places them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/levels/LevelTemplates.h"
#include "content/restaurant/CameraRig.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/camera/CameraFollow.h"
#include "game/data/GameData.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSpecificProperties.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace {

// One frame at 60 frames per second, in seconds.
constexpr float kFrame = 1.0f / 60;

// Puts a fresh record in place before the first frame, since the scene built below adds no save
// controller to load one. There is no destructor, so the record stays set when the scope ends.
struct RecordScope {
    RecordScope() { GlobalVariables::GameData = std::make_shared<GameData>(); }
};

}  // namespace

TEST(LevelTemplatesTest, FourDistinctLevelsAreAuthoredWithARepeatStartInRange) {
    const content::LevelSettings settings =
        content::LevelsContent::Read(content::ContentFile::Load("data/levels.json")).settings;
    ASSERT_EQ(settings.levelResourcePaths.size(), 4u);
    // This is an index into the four names, so 0 to 3 is valid, whereas levelNumber counts from 1.
    EXPECT_GE(settings.repeatStartingLevel, 0);
    EXPECT_LT(settings.repeatStartingLevel, 4);
    EXPECT_GE(settings.levelNumber, 1);

    engine::World world;
    content::RegisterLevelTemplates(world);
    const content::ContentFile file = content::ContentFile::Load("data/levels.json");
    std::set<std::string> themes;
    for (const std::string& name : settings.levelResourcePaths) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(LevelManager::IsValidLevelName(name));
        // The template itself is inspected; nothing is placed in a scene here.
        engine::SceneObject* level = world.resources().loadTemplate(content::kLevelPathPrefix + name);
        ASSERT_NE(level, nullptr);
        auto* properties = level->getComponent<LevelSpecificProperties>();
        ASSERT_NE(properties, nullptr);
        ASSERT_NE(properties->Properties, nullptr);
        // Expected values are read from the same JSON file under the level's name, so retuning a
        // zoom range there needs no change here.
        EXPECT_FLOAT_EQ(properties->Properties->CameraZoomMinValue, file.number("levels." + name + ".cameraZoomMin"));
        EXPECT_FLOAT_EQ(properties->Properties->CameraZoomMaxValue, file.number("levels." + name + ".cameraZoomMax"));
        // The level's single child holds the surroundings, and that child's name serves as the
        // theme collected below.
        ASSERT_EQ(level->transform().children().size(), 1u);
        engine::SceneObject& surroundings = level->transform().children().front()->sceneObject();
        themes.insert(surroundings.name());
        EXPECT_GE(surroundings.transform().children().size(), 3u) << "a level is more than a single prop";
    }
    // A set drops duplicates, so two levels sharing a theme would leave three names and fail, as
    // would a renamed theme.
    EXPECT_EQ(themes, (std::set<std::string>{"Street", "Park", "Seaside", "Night"}));
}

TEST(LevelTemplatesTest, EachPlacedLevelHandsItsZoomRangeToTheFreeCamera) {
    const content::LevelSettings settings =
        content::LevelsContent::Read(content::ContentFile::Load("data/levels.json")).settings;
    const content::ContentFile file = content::ContentFile::Load("data/levels.json");
    for (int number = 1; number <= static_cast<int>(settings.levelResourcePaths.size()); ++number) {
        SCOPED_TRACE(number);
        // A new world for each level keeps the camera and the placed level of one pass out of the
        // next.
        engine::World world;
        RecordScope record;
        auto states = std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>();
        // Both pointers are filled by the scene builder and point into that scene, so they are of
        // use only after loadSceneNow and while the scene lives.
        CameraFollow* follow = nullptr;
        LevelManager* levels = nullptr;
        world.registerScene(1, "Levels", [&](engine::World& w, engine::Scene&) {
            w.createObject("GameStateController")
                .addComponent<VornGames::GameStatesFactory::GameStateController>()
                .GameStateData = states;
            follow = &content::BuildCameraRig(w, false).follow;
            levels = &content::BuildLevelManager(w);
            // Set while the scene is being built, before the manager's first frame, so that this
            // level is the one placed.
            levels->_levelNumber = number;
        });
        world.loadSceneNow(1);
        // A single frame has to be enough for the level to be placed and its zoom range to reach
        // the camera.
        world.step(kFrame);
        ASSERT_NE(levels->CurrentLevel(), nullptr);
        // Level numbers start at 1 and the list at 0, so level 1 takes the name at index 0 and
        // level 4 the one at index 3.
        const std::string name = settings.levelResourcePaths[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(levels->CurrentLevel()->transform().parent(), levels->EnvironmentPosition.get());
        EXPECT_FLOAT_EQ(follow->ZoomMinValue(), file.number("levels." + name + ".cameraZoomMin"));
        EXPECT_FLOAT_EQ(follow->ZoomMaxValue(), file.number("levels." + name + ".cameraZoomMax"));
        // A level opens fully zoomed out.
        EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), follow->ZoomMaxValue());
    }
}
