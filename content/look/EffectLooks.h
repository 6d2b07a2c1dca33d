#pragma once
// The looks of effects, from data/effects.json: per style a particle emitter with the authored spread,
// colours and sprite (a soft dot, a star, a coin or a bank note, drawn by code into small textures).
#include <map>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class ContentFile;
class LoadedContent;

// One style of data/effects.json "effects", as read and checked.
struct ParticleLook {
    std::optional<int> count;   // particles of one burst (0 to 200); none: the emitter's own
    std::optional<float> rate;  // particles a second (0 to 100); none: the emitter's own
    float lifetime = 1;
    engine::Vec2 speed{0};
    engine::Vec3 direction{0, 1, 0};
    float spread = 0;
    engine::Vec3 gravity{0};
    float drag = 0;
    engine::Vec2 size{1};
    engine::Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    float spin = 0;
    float radius = 0;
    std::string sprite;  // dot, star, coin or bill
};

struct EffectLooks {
    std::map<std::string, ParticleLook> styles;

    // "effects" of data/effects.json (a ContentError naming the file and field when bad).
    static EffectLooks Read(const ContentFile& effects);
    static const EffectLooks& Of(LoadedContent& content);
};

// Gives the effect object its particle emitter. `style` names an entry of the world's data/effects.json;
// a missing one is a ContentError.
void DressEffect(engine::World& world, engine::SceneObject& effect, const std::string& style);
void DressEffect(engine::World& world, engine::SceneObject& effect, const ParticleLook& look);

}  // namespace content
