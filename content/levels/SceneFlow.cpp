/*
 * Creates the flow objects in a fixed order: the level manager first, through BuildLevelManager,
 * then progression, player, input and debug keys, each of the last four on an object of its own.
 */
#include "content/levels/SceneFlow.h"

#include "content/levels/LevelTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ProgressionManager.h"
#include "game/input/InputManager.h"
#include "game/input/PlayerController.h"
#include "game/input/TestLogic.h"

namespace content {

LevelManager& BuildSceneFlow(engine::World& world, engine::SceneObject* debugButtons) {
    // A bad level file throws here, before any of the other flow objects exist.
    LevelManager& levels = BuildLevelManager(world);
    levels.DebugConsoleGO = debugButtons;
    world.createObject("ProgressionManager").addComponent<ProgressionManager>();
    // Before the input, so the input finds it on its first frame.
    world.createObject("Player").addComponent<PlayerController>();
    world.createObject("InputManager").addComponent<InputManager>();
    world.createObject("TestLogic").addComponent<TestLogic>();
    return levels;
}

}  // namespace content
