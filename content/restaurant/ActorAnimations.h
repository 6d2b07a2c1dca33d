#pragma once
// The animation state machines of the three kinds of actor. Clip lengths are what the actors wait for
// (sitting down, standing up, picking a dish up, setting it down).
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

std::shared_ptr<const engine::AnimatorController> CustomerAnimations();
std::shared_ptr<const engine::AnimatorController> ChefAnimations();
std::shared_ptr<const engine::AnimatorController> WaiterAnimations();

}  // namespace content
