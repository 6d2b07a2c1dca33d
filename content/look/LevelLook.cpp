/*
 * Recolours the models for a theme, then copies the theme's sun, ambient light and fog onto lights
 * the world already has. The model library goes first and takes the sky colour itself, so only the
 * lights are set here.
 */
#include "content/look/LevelLook.h"

#include "content/look/LookData.h"
#include "content/look/ModelLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Lights.h"

namespace content {

void ApplyLevelLook(engine::World& world, const std::string& theme) {
    world.subsystem<ModelLibrary>().setTheme(world, theme);
    const LookData& data = LoadLookData();
    auto it = data.looks.find(theme);
    // An unknown theme leaves the lights as they were, although the models have by now gone to the
    // shared palette.
    if (it == data.looks.end()) return;
    const LevelLookData& look = it->second;
    if (auto* sun = world.findObjectOfType<engine::DirectionalLight>(true)) {
        sun->color = look.sunColor;
        sun->intensity = look.sunIntensity;
        sun->transform().setEulerAngles(look.sunAngles);
    }
    if (auto* ambient = world.findObjectOfType<engine::AmbientLight>(true)) {
        ambient->color = look.ambientColor;
        ambient->intensity = look.ambientIntensity;
        ambient->fog = look.fog;
        ambient->fogColor = look.fogColor;
        ambient->fogStart = look.fogStart;
        ambient->fogEnd = look.fogEnd;
    }
}

void LevelLook::onEnable() { ApplyLevelLook(sceneObject().scene().world(), theme); }

}  // namespace content
