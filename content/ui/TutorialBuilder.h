#pragma once
// The first-time player's guide: an arrow beside the upgrade buttons (same parent, hidden until a step
// points it at a button) whose image bobs, the tutorial manager, and the binding of the add-chef,
// kitchen, merge and restaurant clicks to tutorial steps 1 to 4.
namespace engine {
class Transform;
class World;
}  // namespace engine

class TutManager;

namespace content {

inline constexpr const char* kTutorialArrowName = "TutArrow";

// `parent` is the parent of the upgrade buttons. The steps follow the upgrade actions, whoever
// dispatches them (the tutorial listens to them).
TutManager& BuildTutorial(engine::World& world, engine::Transform& parent);

}  // namespace content
