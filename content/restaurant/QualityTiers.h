#pragma once
namespace engine {
class World;
}

namespace content {

// The scene's directional light (made here when the scene has none yet) and the device quality tiers that
// set its shadows, the engine's quality level, the render scale and the target frame rate. The player's
// quality setting comes from ContentOptions::quality, else the preference.
void BuildQualityTiers(engine::World& world);

}  // namespace content
