#pragma once
// Gives an effect object its look from data/effects.json: a particle emitter with the authored spread,
// colours and sprite (a soft dot, a star, a coin or a bank note, drawn by code into small textures).
#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

// `style` names an entry of data/effects.json; a missing one is a ContentError.
void DressEffect(engine::World& world, engine::SceneObject& effect, const std::string& style);
// The same from a given data/effects.json (DressEffect above reads the file once and keeps it).
class ContentFile;
void DressEffect(engine::World& world, engine::SceneObject& effect, const std::string& style, const ContentFile& effects);

}  // namespace content
