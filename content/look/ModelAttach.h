#pragma once
// Puts a model on an object: a child "Model" with a MeshRenderer, so the owner's colliders, nav boxes and
// tweens stay as the game made them and the drawing can be offset, turned or scaled on its own.
#include <string>

#include "content/look/ModelLibrary.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class World;
class MeshRenderer;
}  // namespace engine

namespace content {

// Whether a child made under `owner` must be a template (owner is one) or a live object.
engine::SceneObject& MakeChild(engine::World& world, engine::SceneObject& owner, const std::string& name);

engine::MeshRenderer& AttachModel(engine::World& world, engine::SceneObject& owner, const std::string& model,
                                  const engine::Vec3& offset = engine::Vec3(0), float yawDegrees = 0,
                                  const std::string& childName = "Model");
engine::MeshRenderer& AttachShape(engine::World& world, engine::SceneObject& owner, const std::string& key,
                                  ModelLibrary::Shape shape, const std::string& childName = "Model");

// Grows its object from nothing to its authored scale with a small overshoot whenever it is switched
// on: new tables and stoves pop into the room.
class ScaleIn : public engine::Behaviour<ScaleIn> {
public:
    float duration = 0.35f;
    engine::Vec3 fullScale{1, 1, 1};
    void onEnable() override;
};

}  // namespace content
