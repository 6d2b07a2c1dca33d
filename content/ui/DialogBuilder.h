#pragma once
// The scene's confirmation dialog (ConfirmDialog), built the first time a question is asked: a canvas
// over every other one with a dimmed screen, a card with the question and what is lost, Cancel (the
// default) and the confirming button.
namespace engine {
class World;
}
class ConfirmDialog;

namespace content {

ConfirmDialog* BuildConfirmDialog(engine::World& world);

}  // namespace content
