#pragma once
// Small helpers the scene builders use to lay out screen widgets in the 1080x1920 reference screen, all
// in the look of the widget kit (UiKit). Anchors are fractions of the parent (0,0 bottom-left .. 1,1
// top-right); sizes and offsets are reference pixels.
#include <string>

#include "content/ui/UiKit.h"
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
// A label that never takes taps; it shrinks to fit its rect and wraps at spaces.
engine::Text& MakeText(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, int fontSize = 48,
                       engine::Color color = {1, 1, 1, 1}, bool bold = false);
// A rounded button in one of the kit's styles with a bold label child named NAME + "Text" (and, with
// an icon, an icon child named NAME + "Icon" on its left, tinted like the label; alone in the middle
// when the label is empty).
engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset,
                           ButtonStyle style = ButtonStyle::Primary, const std::string& icon = {});
// A rounded button that shows only an icon (drawn by its UiLook, tinted like a label), for the HUD's
// round buttons.
engine::Button& MakeIconButton(engine::Transform& parent, const std::string& name, const std::string& icon,
                               engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset,
                               ButtonStyle style = ButtonStyle::Secondary);
// The light card that screens put their content on (outlined, with a shadow).
engine::Image& MakeCard(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                        engine::Vec2 offset);
// A dark rounded backplate for labels over the restaurant.
engine::Image& MakePlate(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 offset);
// A full-screen dim layer that also keeps taps off what lies below it.
engine::Image& MakeScrim(engine::Transform& parent, const std::string& name);
// An icon (a shape sprite of UiIcons) that never takes taps.
engine::Image& MakeIcon(engine::Transform& parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset);

}  // namespace content
