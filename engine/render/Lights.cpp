/*
 * Enrols directional and ambient lights in their world's RenderSystem when enabled, and releases
 * them when disabled or destroyed.
 */
#include "engine/render/Lights.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DirectionalLight::~DirectionalLight() {
    // Destruction can come without onDisable, so the destructor releases too; a light whose
    // registration_ names no system has nothing to release.
    if (registration_.system) registration_.system->release(*this);
}
void DirectionalLight::onEnable() { sceneObject().scene().world().subsystem<RenderSystem>().enroll(*this); }
void DirectionalLight::onDisable() {
    if (registration_.system) registration_.system->release(*this);
}
void DirectionalLight::onDestroy() { onDisable(); }

AmbientLight::~AmbientLight() {
    if (registration_.system) registration_.system->release(*this);
}
void AmbientLight::onEnable() { sceneObject().scene().world().subsystem<RenderSystem>().enroll(*this); }
void AmbientLight::onDisable() {
    if (registration_.system) registration_.system->release(*this);
}
void AmbientLight::onDestroy() { onDisable(); }

}  // namespace engine
