/*
 * Lists a mesh renderer in its world's RenderSystem when it is enabled, and releases it on
 * disable, on destroy and in the destructor, if a system is registered.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    if (registration_.system) registration_.system->release(*this);
}
void MeshRenderer::onEnable() { sceneObject().scene().world().subsystem<RenderSystem>().enroll(*this); }
void MeshRenderer::onDisable() {
    if (registration_.system) registration_.system->release(*this);
}
void MeshRenderer::onDestroy() { onDisable(); }

}  // namespace engine
