#pragma once
// The look of a level: when its surroundings appear, the restaurant's meshes take the theme's colours and
// the sun, ambient light, fog and sky take its light (data/looks.json).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace content {

class LevelLook : public engine::Behaviour<LevelLook> {
public:
    std::string theme;
    void onEnable() override;
};

// Applies a theme's colours and light to a world (what LevelLook does when it wakes).
void ApplyLevelLook(engine::World& world, const std::string& theme);

}  // namespace content
