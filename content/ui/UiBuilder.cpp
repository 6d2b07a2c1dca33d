#include "content/ui/UiBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

engine::SceneObject& makeElement(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                                 engine::Vec2 size, engine::Vec2 offset) {
    engine::SceneObject& o = engine::World::current().createObject(name, &parent);
    o.addComponent<engine::RectTransform>().anchorAt(anchor, size, offset);
    return o;
}

}  // namespace

engine::SceneObject& MakeCanvas(engine::World& world, const std::string& name, int sortOrder,
                                engine::Transform* parent) {
    engine::SceneObject& o = world.createObject(name, parent);
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    o.addComponent<engine::RectTransform>().stretch();
    return o;
}

engine::SceneObject& MakePanel(engine::Transform& parent, const std::string& name) {
    engine::SceneObject& o = engine::World::current().createObject(name, &parent);
    o.addComponent<engine::RectTransform>().stretch();
    return o;
}

engine::Image& MakeImage(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 offset, engine::Color color, std::string sprite) {
    engine::Image& image = makeElement(parent, name, anchor, size, offset).addComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& MakeText(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, int fontSize) {
    engine::Text& t = makeElement(parent, name, anchor, size, offset).addComponent<engine::Text>();
    t.setText(text);
    t.fontSize = fontSize;
    t.raycastTarget = false;  // labels never swallow taps meant for what lies under them
    return t;
}

engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const std::string& label,
                           engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset, engine::Color color) {
    engine::SceneObject& o = makeElement(parent, name, anchor, size, offset);
    o.addComponent<engine::Image>().color = color;
    engine::Button& button = o.addComponent<engine::Button>();
    engine::Text& text = MakeText(o.transform(), name + "Text", label, {0.5f, 0.5f}, size, {0, 0}, 44);
    text.sceneObject().getComponent<engine::RectTransform>()->stretch();
    return button;
}

}  // namespace content
