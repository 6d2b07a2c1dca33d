/*
 * Hangs mesh renderers on an owner through a child object, and pops objects up to size with a
 * tween. AttachModel and AttachShape get their meshes from different library calls, then share
 * rendererOn, which makes the child and gives it the library's material.
 */
#include "content/look/ModelAttach.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace content {

engine::SceneObject& MakeChild(engine::World& world, engine::SceneObject& owner, const std::string& name) {
    // The owner's scene is compared by address with the template store, so a child of a template
    // is made as a template and not as a live object.
    return &owner.scene() == &world.templateStore() ? world.createTemplate(name, &owner.transform())
                              : world.createObject(name, &owner.transform());
}

namespace {
engine::MeshRenderer& rendererOn(engine::World& world, engine::SceneObject& owner, const std::string& childName,
                                 engine::MeshHandle mesh) {
    engine::SceneObject& child = MakeChild(world, owner, childName);
    auto& r = child.addComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = world.subsystem<ModelLibrary>().material(world);
    return r;
}
}  // namespace

engine::MeshRenderer& AttachModel(engine::World& world, engine::SceneObject& owner, const std::string& model,
                                  const engine::Vec3& offset, float yawDegrees, const std::string& childName) {
    auto& lib = world.subsystem<ModelLibrary>();
    engine::MeshRenderer& r = rendererOn(world, owner, childName, lib.mesh(world, model));
    r.sceneObject().transform().setLocalPosition(offset);
    r.sceneObject().transform().setLocalEulerAngles({0, yawDegrees, 0});
    return r;
}

engine::MeshRenderer& AttachShape(engine::World& world, engine::SceneObject& owner, const std::string& key,
                                  ModelLibrary::Shape shape, const std::string& childName) {
    auto& lib = world.subsystem<ModelLibrary>();
    // The library keeps the first shape given for a key; a later call with the same key gets that
    // mesh and its own shape goes unused.
    return rendererOn(world, owner, childName, lib.shaped(world, key, std::move(shape)));
}

void ScaleIn::onEnable() {
    engine::Transform& t = transform();
    // The start size is set outright and the target is fullScale, not the current scale, so
    // switching the object on again replays the growth even if the last one was cut short.
    t.setLocalScale(fullScale * 0.05f);
    engine::tween::scale(t, fullScale, duration).setEase(engine::Ease::OutBack);
}

}  // namespace content
