#pragma once
// Small helpers the scene builders use to lay out screen widgets in the 1080x1920 reference screen.
// Anchors are fractions of the parent (0,0 bottom-left .. 1,1 top-right); sizes and offsets are
// reference pixels.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace content {

engine::SceneObject& MakeCanvas(engine::World& world, const std::string& name, int sortOrder,
                                engine::Transform* parent = nullptr);
// An element filling its parent; with a colour its background is drawn (and catches pointer hits).
engine::SceneObject& MakePanel(engine::Transform& parent, const std::string& name);
engine::Image& MakeImage(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 offset, engine::Color color, std::string sprite = {});
engine::Text& MakeText(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, int fontSize = 48);
// A button with a background image and a label child named NAME + "Text".
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset,
                           engine::Color color = {0.95f, 0.6f, 0.15f, 1});

}  // namespace content
